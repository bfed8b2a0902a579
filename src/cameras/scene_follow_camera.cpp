/*
 * Searches by tag first and by type second; a tagged object without a follow camera still falls
 * through to the scene-wide search.
 */
#include "cameras/scene_follow_camera.h"

#include "platform/core/engine.h"
#include "platform/render/follow_camera.h"

namespace gw {

FollowCamera* FindSceneFollowCamera(const Engine& engine) {
    if (GameObject* main = engine.FindWithTag("MainCamera")) {
        if (auto* follow = main->GetComponent<FollowCamera>()) return follow;
    }
    return engine.FindObjectOfType<FollowCamera>();
}

}  // namespace gw
