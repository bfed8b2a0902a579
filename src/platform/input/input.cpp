#include "platform/input/input.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/log/log.h"

namespace gw {
namespace {

// An axis driven by two keys a side and by a gamepad stick.
struct KeyAxis {
    std::string_view name;
    KeyCode plus, plusAlt, minus, minusAlt;
};
constexpr std::array<KeyAxis, 2> kKeyAxes{{
    {"Horizontal", KeyCode::RightArrow, KeyCode::D, KeyCode::LeftArrow, KeyCode::A},
    {"Vertical", KeyCode::UpArrow, KeyCode::W, KeyCode::DownArrow, KeyCode::S},
}};

// Axes only a pad feeds: its right stick. Their analog values follow the key axes' ones.
constexpr std::array<std::string_view, 2> kPadAxes{"Right Horizontal", "Right Vertical"};

std::optional<std::size_t> FindKeyAxis(std::string_view name) {
    for (std::size_t i = 0; i < kKeyAxes.size(); ++i) {
        if (kKeyAxes[i].name == name) return i;
    }
    return std::nullopt;
}

// The index of a pad-only axis's analog value, after the key axes'.
std::optional<std::size_t> FindPadAxis(std::string_view name) {
    for (std::size_t i = 0; i < kPadAxes.size(); ++i) {
        if (kPadAxes[i] == name) return kKeyAxes.size() + i;
    }
    return std::nullopt;
}

// The index of an axis's analog value: the key axes first, then the pad's own.
std::optional<std::size_t> FindAnalogAxis(std::string_view name) {
    if (const auto axis = FindKeyAxis(name)) return axis;
    return FindPadAxis(name);
}

// -1, 0 or +1 like a digital stick; the larger magnitude of that and the analog value wins.
float ReadKeyAxis(const KeyAxis& axis, const KeyTracker& keys, float analog) {
    const bool plus = keys.Held(axis.plus) || keys.Held(axis.plusAlt);
    const bool minus = keys.Held(axis.minus) || keys.Held(axis.minusAlt);
    const float digital = static_cast<float>(plus) - static_cast<float>(minus);
    return std::abs(analog) > std::abs(digital) ? analog : digital;
}

}  // namespace

bool IsAnalogAxisName(std::string_view name) {
    return FindAnalogAxis(name).has_value();
}

void Input::BeginFrame() {
    keys_.BeginFrame();
    router_.BeginFrame();
    touches_.BeginFrame();
    current_ = fed_;
    fed_.mouseDelta = glm::vec2(0.0f);
    fed_.scroll = 0.0f;
}

float Input::GetAxis(std::string_view name) const {
    if (const auto axis = FindKeyAxis(name)) {
        return ReadKeyAxis(kKeyAxes[*axis], keys_, current_.analog[*axis]);
    }
    if (const auto axis = FindPadAxis(name)) return current_.analog[*axis];
    if (name == "Mouse X") return current_.mouseDelta.x;
    if (name == "Mouse Y") return current_.mouseDelta.y;
    if (name == "Mouse ScrollWheel") return current_.scroll;
    WarnOnce("Input: unknown axis \"" + std::string(name) + "\" reads 0");
    return 0.0f;
}

float Input::GetAnalog(std::string_view name) const {
    const auto axis = FindAnalogAxis(name);
    return axis ? current_.analog[*axis] : 0.0f;
}

const Touch& Input::GetTouch(int index) const {
    static const Touch kAbsent{};
    const auto all = touches();
    if (index < 0 || static_cast<std::size_t>(index) >= all.size()) return kAbsent;
    return all[static_cast<std::size_t>(index)];
}

void Input::SetAnalogAxis(std::string_view name, float value) {
    const auto axis = FindAnalogAxis(name);
    if (!axis) {
        WarnOnce("Input: axis \"" + std::string(name) + "\" takes no analog value");
        return;
    }
    fed_.analog[*axis] = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}

void Input::AddMouseDelta(float dx, float dy) {
    fed_.mouseDelta += glm::vec2(dx, dy);
}

void Input::AddScroll(float dy) {
    fed_.scroll += dy;
}

void Input::WarnOnce(std::string message) const {
    if (warned_.insert(message).second) Log::Warning(message);
}

}  // namespace gw
