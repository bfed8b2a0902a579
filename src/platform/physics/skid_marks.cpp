/*
 * Runs a two-threshold skid state for one wheel, holding one current mark at a time. Update reads
 * the sideways slip, then starts, drags or releases the mark; between the thresholds it changes
 * nothing, so a slip that climbs above onSlip again picks up the same mark. StartMark lays the
 * copy as a child, and the first Drag in a later update detaches it. When the mark cannot be
 * copied, skiding stays false and the next sliding update tries again.
 */
#include "platform/physics/skid_marks.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/load_error.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/wheel_collider.h"

namespace gw {
namespace {

// The shortest text that reads back as the same float: "0.07", "-0.25", "1e-05".
std::string DecimalText(float value) {
    // to_chars writes no terminator, so the string is built from the range it returns.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

}  // namespace

void SkidMarks::Update() {
    const GroundHitSource* source = source_;
    if (!source) source = CorrespondingCollider.get();
    if (!source) return;
    WheelHitInfo hit;
    // The result can be ignored: a wheel in the air fills in a zeroed hit, and a slip of 0 ends a
    // skid under the default offSlip.
    source->GetGroundHit(hit);
    if (debug) Log::Info(DecimalText(hit.sidewaysSlip));

    const float slip = std::abs(hit.sidewaysSlip);
    // With the defaults, a slip of 0.08 starts a mark, 0.03 leaves it waiting and 0.01 ends it.
    if (slip > onSlip) {
        if (!skiding) {
            StartMark(hit.collider);
            return;
        }
        // A mark that went missing ends this frame's step, road effect and all.
        GameObject* mark = skid.get();
        if (!mark) return;
        Drag(*mark);
        if (GameObject* effect = road.get()) Drag(*effect);
    } else if (slip <= offSlip && skiding) {
        skiding = false;
    }
}

void SkidMarks::StartMark(const Collider* ground) {
    if (!skidMarkTemplate) return;
    GameObject* mark = Copy(*skidMarkTemplate.get());
    if (!mark) return;
    skid = mark;
    mark->name = "skid";
    // Sliding on nothing in particular (no collider reported) is not sliding on a road.
    if (ground && ground->CompareTag("Road") && roadFX) {
        if (GameObject* effect = Copy(*roadFX.get())) road = effect;
    }
    skiding = true;
}

GameObject* SkidMarks::Copy(const Prefab& prefab) {
    Transform& here = transform();
    try {
        return &engine().Instantiate(prefab, here.position(), here.rotation(), &here);
    } catch (const LoadError& error) {
        // The flag stays set after the first failure, so a broken template is logged once and not
        // at every retry; skidMarkTemplate and roadFX share it.
        if (!std::exchange(reportedBrokenTemplate_, true)) {
            Log::Error(gameObject().path() + ": SkidMarks cannot copy " + prefab.name + ": " +
                       error.what());
        }
        return nullptr;
    }
}

void SkidMarks::Drag(GameObject& mark) const {
    Transform& moved = mark.transform();
    // Once unparented, the mark no longer turns with the wheel; only its position is carried on.
    moved.SetParent(nullptr, true);
    moved.SetPosition(transform().position());
}

GW_REGISTER_COMPONENT(SkidMarks) {
    t.field("CorrespondingCollider", &SkidMarks::CorrespondingCollider)
        .field("skidMarkTemplate", &SkidMarks::skidMarkTemplate)
        .field("onSlip", &SkidMarks::onSlip)
        .field("offSlip", &SkidMarks::offSlip)
        .field("debug", &SkidMarks::debug)
        .field("skiding", &SkidMarks::skiding)
        .field("skid", &SkidMarks::skid)
        .field("road", &SkidMarks::road)
        .field("roadFX", &SkidMarks::roadFX);
}

}  // namespace gw
