/*
 * Runs two countdowns, one for the edge flash and one for the label, and turns what is left of
 * each into alpha. Start records the alphas set in the scene and hides everything. Show refills
 * both countdowns and shakes the cameras, and Update drains them through Fade; a hit during a
 * running fade starts it over.
 */
#include "levelplay/hit_feedback.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace gw {

void HitFeedback::ShowIn(Engine& engine) {
    if (HitFeedback* feedback = engine.FindObjectOfType<HitFeedback>()) feedback->Show();
}

void HitFeedback::Start() {
    // An empty handle gets an entry too, which keeps the indices of edgeAlpha_ and edges in step.
    for (const Handle<Panel>& edge : edges) edgeAlpha_.push_back(edge ? edge->color.a : 0);
    if (lostStar) labelAlpha_ = lostStar->color.a;
    Fade(0, 0);
}

void HitFeedback::Show() {
    flashLeft_ = flashSeconds;
    labelLeft_ = labelSeconds;
    for (const Handle<FollowCamera>& camera : cameras) {
        if (camera) camera->Shake(shakeMetres, shakeSeconds);
    }
    Fade(1, 1);
}

void HitFeedback::Update() {
    // The frame that drains the last countdown still reaches Fade, which switches the objects off;
    // the frames after it stop here.
    if (flashLeft_ <= 0 && labelLeft_ <= 0) return;
    // Game time: a pause holds the flash where it is.
    const float dt = engine().time().deltaTime;
    flashLeft_ = std::max(0.0f, flashLeft_ - dt);
    labelLeft_ = std::max(0.0f, labelLeft_ - dt);
    Fade(flashSeconds > 0 ? flashLeft_ / flashSeconds : 0,
         labelSeconds > 0 ? labelLeft_ / labelSeconds : 0);
}

void HitFeedback::Fade(float flashShare, float labelShare) {
    for (size_t i = 0; i < edges.size() && i < edgeAlpha_.size(); ++i) {
        Panel* edge = edges[i].get();
        if (!edge) continue;
        edge->color.a = edgeAlpha_[i] * flashShare;
        edge->gameObject().SetActive(flashShare > 0);
    }
    if (Text* label = lostStar.get()) {
        // With 1.4 s the label keeps full alpha for 0.7 s: a share of 0.75 is capped at 1, a share
        // of 0.25 gives half.
        label->color.a = labelAlpha_ * std::min(1.0f, 2 * labelShare);  // holds, then fades
        label->gameObject().SetActive(labelShare > 0);
    }
}

GW_REGISTER_COMPONENT(HitFeedback) {
    t.field("edges", &HitFeedback::edges)
        .field("lostStar", &HitFeedback::lostStar)
        .field("cameras", &HitFeedback::cameras)
        .field("flashSeconds", &HitFeedback::flashSeconds)
        .field("labelSeconds", &HitFeedback::labelSeconds)
        .field("shakeMetres", &HitFeedback::shakeMetres)
        .field("shakeSeconds", &HitFeedback::shakeSeconds);
    t.op("Show", &HitFeedback::Show);
}

}  // namespace gw
