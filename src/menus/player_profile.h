#pragma once
// The player's profile on the statistics screen: a name typed on the keyboard and an
// avatar picked from a set, both kept in the saved state. The name holds letters, digits
// and spaces only, at most maxNameLength of them, so what is stored and shown is always
// plain text; a stored name that breaks these rules (a damaged save) loses the offending
// characters when read.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace gw {

class Prefs;

class PlayerProfile : public Component {
  public:
    Handle<Text> nameText;
    Handle<UiImage> avatarImage;
    std::vector<AssetRef<Sprite>> avatars;
    Handle<GameObject> editMarker;  // shown while the name is being typed
    // Hidden while the name is typed: the screen's close button, whose key deletes a letter.
    Handle<GameObject> hiddenWhileEditing;
    int maxNameLength = 16;
    std::string defaultName = "Player";

    // Typing: letters (capitals with Shift), digits, Space; Backspace deletes the last
    // character; Return ends the typing as StopEditing does. The name is saved as typed.
    void StartEditing();
    void StopEditing();
    void NextAvatar();
    void PrevAvatar();

    bool editing() const { return editing_; }
    const std::string& name() const { return name_; }

    // Both read the stored length no further than maxLength.
    static std::string LoadName(const Prefs& prefs, int maxLength);
    static void SaveName(Prefs& prefs, const std::string& name, int maxLength);

    void Start() override;
    void Update() override;

  private:
    void Type(char c);
    void StepAvatar(int by);
    void Show();

    std::string name_;
    int avatar_ = 0;
    bool editing_ = false;
};

}  // namespace gw
