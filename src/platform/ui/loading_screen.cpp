/*
 * Shows a scene load's progress on a panel. LoadLevel starts the load and keeps its operation;
 * Follow, called there and on every Update, copies the progress to the widgets and, once the
 * operation is done, hides the panel and drops it. A null operation_ means nothing is loading.
 */
#include "platform/ui/loading_screen.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace gw {

bool LoadingScreen::Load(Engine& engine, const std::string& scene) {
    if (auto* screen = engine.FindObjectOfType<LoadingScreen>()) {
        screen->LoadLevel(scene);
        return true;
    }
    engine.scenes().LoadScene(scene);
    return false;
}

void LoadingScreen::LoadLevel(std::string scene) {
    scene_ = std::move(scene);
    SetDisplay(true);
    // Clears what the previous load left on the bar.
    ShowProgress(0.0f);
    // A later request replaces an earlier one still loading, as scene loads do.
    operation_ = engine().scenes().LoadSceneAsync(scene_);
    // Run at once, so an operation that is already done is dealt with in this call and not a frame
    // later.
    Follow();
}

void LoadingScreen::Update() {
    Follow();
}

void LoadingScreen::Follow() {
    if (!operation_) return;
    ShowProgress(operation_->progress());
    if (!operation_->isDone()) return;
    // Done and still here: the load failed, or this screen survives scene changes.
    SetDisplay(false);
    if (!operation_->error().empty()) {
        Log::Error("Loading screen: scene \"" + scene_ + "\" could not be loaded (" +
                   operation_->error() + "); staying in \"" + engine().scenes().activeSceneName() +
                   "\"");
    }
    // Makes loading() false and later updates idle, so a failure is logged once.
    operation_.reset();
}

void LoadingScreen::ShowProgress(float progress) {
    progress_ = progress;
    if (GameObject* bar = progressBar.get()) {
        if (auto* slider = bar->GetComponent<Slider>()) {
            // At progress 0.25 a slider from 10 to 20 goes to 12.5. It is set without notifying,
            // so the bar's movement does not raise its change event.
            slider->SetValueWithoutNotify(slider->minValue +
                                          progress * (slider->maxValue - slider->minValue));
        }
        if (auto* image = bar->GetComponent<UiImage>()) image->fillAmount = progress;
    }
    if (Text* text = progressText.get()) {
        // Rounded to the nearest whole, so 0.456 reads 46% and 100% can appear from 0.995, just
        // before the load is done.
        text->text = std::to_string(static_cast<int>(std::lround(progress * 100.0f))) + "%";
    }
}

void LoadingScreen::SetDisplay(bool shown) {
    if (GameObject* panel = display.get()) panel->SetActive(shown);
}

GW_REGISTER_COMPONENT(LoadingScreen) {
    t.field("display", &LoadingScreen::display)
        .field("progressBar", &LoadingScreen::progressBar)
        .field("progressText", &LoadingScreen::progressText);
    t.op("LoadLevel", &LoadingScreen::LoadLevel);
}

}  // namespace gw
