/*
 * Sets the follow camera's height, distance and focus offset each frame so that the machine and
 * its goal both fit the view. Start keeps the camera's scene values as the base and launches
 * FindGoals, which collects the level's goal transforms after the first frame. Update then focuses
 * on the midpoint and searches for the lowest height at which Fits accepts both points. While no
 * goal is known or shown, it puts the base values back.
 */
#include "levelplay/goal_framing.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "levelplay/checkpoint.h"
#include "levelplay/parking_manager.h"
#include "levelplay/parking_trigger.h"
#include "levelplay/target_change_color.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace gw {
namespace {

// Each step halves the height range, so 16 steps narrow a range of 60 to under 0.001.
constexpr int kSearchSteps = 16;

template <class T>
std::vector<Handle<Transform>> TransformsIn(const GameObject& level) {
    std::vector<Handle<Transform>> found;
    for (T* c : level.GetComponentsInChildren<T>(true)) found.push_back(&c->transform());
    return found;
}

// The middle of those of the transforms that show now; false when none does.
bool MiddleOfShown(const std::vector<Handle<Transform>>& transforms, glm::vec3& middle) {
    glm::vec3 sum(0);
    int shown = 0;
    for (const Handle<Transform>& t : transforms) {
        // Asked anew on each call, because the lists are collected once while the shown checkpoint
        // changes along the route.
        if (!t || !t->gameObject().activeInHierarchy()) continue;
        sum += t->position();
        ++shown;
    }
    if (shown == 0) return false;
    middle = sum / static_cast<float>(shown);
    return true;
}

// Yaw in degrees, 0 along +z and 90 along +x, the same convention by which Fits turns yaw back
// into a direction.
float Heading(glm::vec3 forward) {
    return glm::degrees(std::atan2(forward.x, forward.z));
}

}  // namespace

void GoalFraming::Start() {
    if (!follow) follow = GetComponent<FollowCamera>();
    camera_ = GetComponent<Camera>();
    if (follow) {
        // Taken before Update first writes to these two fields; read later, they would already
        // hold a computed height and distance.
        baseHeight_ = follow->height;
        baseDistance_ = follow->distance;
    }
    StartCoroutine(FindGoals());
}

Routine GoalFraming::FindGoals() {
    // The level loader shows the level during the first frame.
    co_await WaitForEndOfFrame{};
    ParkingManager* manager = ParkingManager::FindActive(engine());
    if (!manager) co_return;
    const Transform* level = manager->transform().parent();
    if (!level) co_return;
    checkpoints_ = TransformsIn<Checkpoint>(level->gameObject());
    goalAreas_ = TransformsIn<targetChangeColor>(level->gameObject());
    placeCorners_ = TransformsIn<ParkingTrigger>(level->gameObject());
}

bool GoalFraming::GoalPosition(glm::vec3& goal) const {
    return MiddleOfShown(checkpoints_, goal) || MiddleOfShown(goalAreas_, goal) ||
           MiddleOfShown(placeCorners_, goal);
}

bool GoalFraming::Fits(glm::vec3 focus, float yaw, float height, glm::vec3 a, glm::vec3 b) const {
    // Where the follow camera stands for this height, as it places itself.
    const glm::vec3 ahead(std::sin(glm::radians(yaw)), 0, std::cos(glm::radians(yaw)));
    // Distance grows in step with height, so the line of sight to the focus keeps its slope: a
    // base of 20 up and 10 back becomes 40 up and 20 back.
    const float distance = baseHeight_ > 0 ? baseDistance_ * height / baseHeight_ : 0;
    const glm::vec3 eye = focus - ahead * distance + glm::vec3(0, height, 0);
    const glm::quat rotation = QuaternionFromEuler({follow->pitch, yaw, 0});
    const float tanHalf = std::tan(glm::radians(camera_->fieldOfView) / 2);
    const float aspect = camera_->aspect();
    for (const glm::vec3 point : {a, b}) {
        const glm::vec3 local = glm::inverse(rotation) * (point - eye);
        // The divisions below need a positive depth; a point behind the eye would come out
        // mirrored and could pass as visible.
        if (local.z <= camera_->nearClipPlane) return false;
        // Offset as a share of the half-view, 0 in the middle and 1 at the edge: with a 90 degree
        // field tanHalf is 1, so a point 5 up at depth 10 gives 0.5.
        const float up = local.y / (local.z * tanHalf);
        const float across = local.x / (local.z * tanHalf * aspect);
        if (std::abs(up) > safeShare || std::abs(across) > safeShare) return false;
    }
    return true;
}

void GoalFraming::Update() {
    if (!follow || !follow->target || !camera_ || baseHeight_ <= 0) return;
    glm::vec3 goal;
    if (!GoalPosition(goal)) {
        follow->height = baseHeight_;
        follow->distance = baseDistance_;
        follow->focusOffset = glm::vec3(0);
        return;
    }
    const glm::vec3 machine = follow->target->position();
    // Only the ground position counts, so a goal's own height does not move the focus up or down.
    goal.y = machine.y;
    const glm::vec3 focus = (machine + goal) * 0.5f;
    const float yaw = Heading(follow->target->forward());
    float low = baseHeight_;
    float high = std::max(maxHeight, baseHeight_);
    if (Fits(focus, yaw, low, machine, goal)) {
        high = low;
    } else if (Fits(focus, yaw, high, machine, goal)) {
        // Bisection: `high` is a height that fits and `low` one that does not. From 20 and 90 the
        // first try is 55; if it fits, the search goes on between 20 and 55.
        for (int step = 0; step < kSearchSteps; ++step) {
            const float middle = (low + high) / 2;
            (Fits(focus, yaw, middle, machine, goal) ? high : low) = middle;
        }
    }
    // When even the greatest height does not fit, the search was skipped and `high` is still that
    // greatest height.
    follow->height = high;
    follow->distance = baseDistance_ * high / baseHeight_;
    follow->focusOffset = focus - machine;
}

GW_REGISTER_COMPONENT(GoalFraming) {
    t.field("follow", &GoalFraming::follow)
        .field("maxHeight", &GoalFraming::maxHeight)
        .field("safeShare", &GoalFraming::safeShare);
}

}  // namespace gw
