/*
 * Watches a trailer and its loads and teleports them to the poses recorded in Start. Each Update
 * asks Tipped and LoadOff, and both feed the one timer secondsOut_. When it reaches secondsOut,
 * PutBack frees the trailer from its hitch and moves everything.
 */
#include "machine/trailer_return.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "machine/tow_hitch.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"

namespace gw {

void TrailerReturn::Start() {
    start_ = {transform().position(), transform().rotation()};
    loadStarts_.clear();
    for (const Handle<GameObject>& load : loads) {
        const GameObject* object = load.get();
        // A missing load still gets an entry, because PutBack matches loads to poses by index.
        loadStarts_.push_back(
            object ? Pose{object->transform().position(), object->transform().rotation()} : Pose{});
    }
}

bool TrailerReturn::Tipped() const {
    const glm::vec3 up = transform().rotation() * glm::vec3(0, 1, 0);
    // The up vector's y is the cosine of the tilt: at the default 50 degrees the limit is about
    // 0.64, so a lean of 60 degrees, with y at 0.5, counts as tipped.
    return up.y < std::cos(glm::radians(maxTilt));
}

bool TrailerReturn::LoadOff() const {
    const glm::vec3 base = transform().position();
    for (const Handle<GameObject>& load : loads) {
        const GameObject* object = load.get();
        if (!object || !object->activeInHierarchy()) continue;
        const glm::vec3 at = object->transform().position();
        const float across = std::hypot(at.x - base.x, at.z - base.z);
        if (at.y - base.y < dropHeight || across > dropReach) return true;
    }
    return false;
}

void TrailerReturn::PutBack() {
    for (GameObject* machine : engine().FindGameObjectsWithTag("Player")) {
        for (TowHitch* hitch : machine->GetComponentsInChildren<TowHitch>()) {
            // The release comes before the teleport, so the joint no longer ties the machine to
            // the trailer when it jumps.
            if (hitch->hitched() == &gameObject()) hitch->Release();
        }
    }
    engine().Teleport(gameObject(), start_.position, start_.rotation);
    for (size_t i = 0; i < loads.size() && i < loadStarts_.size(); ++i) {
        if (GameObject* object = loads[i].get()) {
            engine().Teleport(*object, loadStarts_[i].position, loadStarts_[i].rotation);
        }
    }
    Log::Info("TrailerReturn: " + gameObject().path() + " and its loads are back at their start");
}

void TrailerReturn::Update() {
    if (!Tipped() && !LoadOff()) {
        // One frame in order clears the count, so only an unbroken spell triggers the return.
        secondsOut_ = 0;
        return;
    }
    secondsOut_ += engine().time().deltaTime;
    if (secondsOut_ < secondsOut) return;
    secondsOut_ = 0;
    PutBack();
}

GW_REGISTER_COMPONENT(TrailerReturn) {
    t.field("loads", &TrailerReturn::loads)
        .field("maxTilt", &TrailerReturn::maxTilt)
        .field("dropHeight", &TrailerReturn::dropHeight)
        .field("dropReach", &TrailerReturn::dropReach)
        .field("secondsOut", &TrailerReturn::secondsOut);
}

}  // namespace gw
