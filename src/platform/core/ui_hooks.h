#pragma once
// What the engine's tools need of on-screen controls, without knowing the UI toolkit:
// scenario scripts click buttons and press hold controls by object path, and scene dumps
// show the text of labels.

#include <string>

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

class TextHolder {
  public:
    virtual ~TextHolder() = default;
    virtual const std::string& displayedText() const = 0;
};

}  // namespace gw
