/*
 * Backs the UI tests with a world that loads a canvas from scene text, feeds touches and keys a
 * frame at a time, and records the operations widgets call. Probe operations add text entries to
 * one journal shared by the whole process, and Take empties it while reading it. A UiWorld sets
 * the shared screen size and clears the journal when built, then puts the size back when
 * destroyed, so one test's leftovers do not reach the next. LoadCanvas comes before Object or Get,
 * which look into the loaded scene.
 */
#include "ui_world.h"

#include <memory>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/core/registry.h"
#include "platform/ui/ui_screen.h"

namespace gw::test {
namespace {
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}
template <class V>
std::string Entry(const char* what, V value) {
    // With boolalpha a bool prints as true or false, not 1 or 0; a float of 7 prints as "float:7",
    // without decimals.
    std::ostringstream out;
    out << std::boolalpha << what << ":" << value;
    return out.str();
}
}  // namespace

void UiProbe::TakeFloat(float v) {
    Note(Entry("float", v));
}
void UiProbe::TakeInt(int v) {
    Note(Entry("int", v));
}
void UiProbe::TakeBool(bool v) {
    Note(Entry("bool", v));
}
void UiProbe::Show(GameObject* target) {
    Note("Show");
    if (target) target->SetActive(true);
}
void UiProbe::Hide(GameObject* target) {
    if (target) target->SetActive(false);
}
void UiProbe::Note(std::string entry) {
    Journal().push_back(std::move(entry));
}
std::vector<std::string> UiProbe::Take() {
    std::vector<std::string> taken;
    taken.swap(Journal());
    return taken;
}

GW_REGISTER_COMPONENT(UiProbe) {
    t.op("Ping", &UiProbe::Ping)
        .op("Pong", &UiProbe::Pong)
        .op("TakeFloat", &UiProbe::TakeFloat)
        .op("TakeInt", &UiProbe::TakeInt)
        .op("TakeBool", &UiProbe::TakeBool)
        .op("Show", &UiProbe::Show)
        .op("Hide", &UiProbe::Hide);
}

std::string At(float x, float y, float w, float h) {
    std::ostringstream out;
    out << R"({"type": "UIRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], )"
        << R"("pivot": [0, 0], "anchoredPosition": [)" << x << ", " << y << R"(], "sizeDelta": [)"
        << w << ", " << h << "]}}";
    return out.str();
}

UiWorld::UiWorld() {
    UiScreen::Set(UiScreen::kDefaultWidth, UiScreen::kDefaultHeight);
    auto system = std::make_unique<UiSystem>(world.engine);
    // Kept before the move below, which leaves the unique_ptr null; the engine owns the system
    // from then on.
    ui_ = system.get();
    world.engine.AddSystem(std::move(system));
    UiProbe::Take();
}

UiWorld::~UiWorld() {
    UiScreen::Set(UiScreen::kDefaultWidth, UiScreen::kDefaultHeight);
}

void UiWorld::LoadCanvas(const std::string& children) {
    // The probe sits beside the canvas at the root, so widget events name it simply as "Probe".
    // The children text must be a whole JSON array.
    const std::string scene = R"({"objects": [
        {"name": "Probe", "components": [{"type": "UiProbe"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": )" +
                              children + "}]}";
    if (!world.Load(scene)) {
        throw std::runtime_error("scene refused: " + world.engine.scenes().lastError());
    }
}

void UiWorld::Down(glm::vec2 p, int finger) {
    world.engine.input().TouchDown(finger, p);
    Step();
}
void UiWorld::Move(glm::vec2 p, int finger) {
    world.engine.input().TouchMove(finger, p);
    Step();
}
void UiWorld::Up(glm::vec2 p, int finger) {
    world.engine.input().TouchUp(finger, p);
    Step();
}
void UiWorld::Tap(glm::vec2 p, int finger) {
    // Press and release each get their own frame, so a tap takes two.
    Down(p, finger);
    Up(p, finger);
}
void UiWorld::Key(KeyCode key, bool down) {
    world.engine.input().SetKeyState(key, down);
    Step();
}

}  // namespace gw::test
