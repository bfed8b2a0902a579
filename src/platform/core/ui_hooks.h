#pragma once
// What the engine's tools need of on-screen controls, without knowing the UI toolkit:
// scenario scripts click buttons and press hold controls by object path, and scene dumps
// show the text of labels and what a component holds beyond its fields (a material's
// colour).

#include <string>

#include <nlohmann/json.hpp>

namespace gw {

class Clickable {
  public:
    virtual ~Clickable() = default;
    // Fires the control's click binding, as a tap on it would.
    virtual void Click() = 0;
};

class Pressable {
  public:
    virtual ~Pressable() = default;
    virtual void Press() = 0;
    virtual void Release() = 0;
};

class DumpDetails {
  public:
    virtual ~DumpDetails() = default;
    // Shown under "details" in the component's entry of a scene dump.
    virtual nlohmann::json DumpDetail() const = 0;
};

class TextHolder {
  public:
    virtual ~TextHolder() = default;
    virtual const std::string& displayedText() const = 0;
};

}  // namespace gw
