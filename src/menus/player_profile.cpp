/*
 * Keeps the name and avatar index in memory, copies them to the store and redraws after changes.
 * Start loads both; while editing is on, Update turns key presses into characters through Typed
 * and Type, and StopEditing trims and saves the result. An avatar step is stored at once, whereas
 * typed characters reach the store only when editing stops. The name is stored as a length plus
 * one integer per character, a layout that LoadName and SaveName must agree on.
 */
#include "menus/player_profile.h"

#include <algorithm>
#include <cctype>

#include "levelplay/scene_refs.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/prefs/prefs.h"

namespace gw {
namespace {

constexpr const char* kNameLength = "ProfileNameLength";
constexpr const char* kNameChar = "ProfileName";  // + position: one character code each
constexpr const char* kAvatar = "ProfileAvatar";

// Takes an int so that any stored number can be tested before it is narrowed to char; plain ranges
// also keep the answer independent of the locale.
bool Allowed(int c) {
    return c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The character a key types, or 0. Typing reads the keys themselves: a letter the player
// bound to an action still types that letter.
char Typed(const KeyTracker& keys, KeyCode key) {
    const int k = static_cast<int>(key);
    if (k >= static_cast<int>(KeyCode::A) && k <= static_cast<int>(KeyCode::Z)) {
        const bool shift = keys.Held(KeyCode::LeftShift) || keys.Held(KeyCode::RightShift);
        // Relies on KeyCode listing the letters in unbroken order: C lies 2 past A, which gives
        // 'c'. The digit ranges below rely on the same.
        const char letter = static_cast<char>('a' + (k - static_cast<int>(KeyCode::A)));
        return shift ? static_cast<char>(std::toupper(letter)) : letter;
    }
    if (k >= static_cast<int>(KeyCode::Alpha0) && k <= static_cast<int>(KeyCode::Alpha9)) {
        return static_cast<char>('0' + (k - static_cast<int>(KeyCode::Alpha0)));
    }
    if (k >= static_cast<int>(KeyCode::Keypad0) && k <= static_cast<int>(KeyCode::Keypad9)) {
        return static_cast<char>('0' + (k - static_cast<int>(KeyCode::Keypad0)));
    }
    return key == KeyCode::Space ? ' ' : 0;
}

// The stored length, read no further than the name's limit: a damaged store may hold any
// number there, and a loop up to INT_MAX keys would stall the game for minutes.
int StoredLength(const Prefs& prefs, int maxLength) {
    return std::clamp(prefs.GetInt(kNameLength), 0, std::max(maxLength, 0));
}

}  // namespace

std::string PlayerProfile::LoadName(const Prefs& prefs, int maxLength) {
    const int length = StoredLength(prefs, maxLength);
    std::string name;
    for (int i = 0; i < length; ++i) {
        const int c = prefs.GetInt(kNameChar + std::to_string(i));
        // Refused codes are dropped, not replaced, so the codes of 'A', '?' and 'b' load as "Ab",
        // shorter than the stored length.
        if (Allowed(c)) name += static_cast<char>(c);
    }
    return name;
}

void PlayerProfile::SaveName(Prefs& prefs, const std::string& name, int maxLength) {
    // The old length must be read before it is overwritten below, as it tells which characters are
    // left over. Saving "Bob" over "Robert" deletes positions 3, 4 and 5.
    const int old = StoredLength(prefs, maxLength);
    for (int i = static_cast<int>(name.size()); i < old; ++i) {
        prefs.DeleteKey(kNameChar + std::to_string(i));
    }
    prefs.SetInt(kNameLength, static_cast<int>(name.size()));
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The cast keeps the stored code from being negative where char is signed.
        prefs.SetInt(kNameChar + std::to_string(i), static_cast<unsigned char>(name[i]));
    }
}

void PlayerProfile::Start() {
    const Prefs& prefs = engine().prefs();
    name_ = LoadName(prefs, maxNameLength);
    avatar_ = prefs.GetInt(kAvatar);
    // An index outside the present list falls back to the first avatar; the stored number stays
    // until the next avatar step.
    if (avatar_ < 0 || avatar_ >= static_cast<int>(avatars.size())) avatar_ = 0;
    Show();
}

void PlayerProfile::Update() {
    if (!editing_) return;
    const Input& input = engine().input();
    if (input.GetKeyDown(KeyCode::Return)) {
        // Other keys that went down in the same frame as Return are not typed.
        StopEditing();
        return;
    }
    if (input.GetKeyDown(KeyCode::Backspace) && !name_.empty()) {
        name_.pop_back();
        Show();
    }
    const KeyTracker& keys = input.physicalKeys();
    // Several keys pressed in one frame are typed in KeyCode order, not in the order they were
    // struck. Backspace has been handled by then, so it removes a character from an earlier frame.
    for (int k = 0; k < static_cast<int>(kKeyCodeCount); ++k) {
        const auto key = static_cast<KeyCode>(k);
        if (!keys.Pressed(key)) continue;
        if (const char c = Typed(keys, key)) Type(c);
    }
}

void PlayerProfile::Type(char c) {
    if (!Allowed(c) || static_cast<int>(name_.size()) >= maxNameLength) return;
    // No name starts with a space, so a blank name still shows the default.
    if (c == ' ' && name_.empty()) return;
    name_ += c;
    Show();
}

void PlayerProfile::StartEditing() {
    editing_ = true;
    Show();
}

void PlayerProfile::StopEditing() {
    editing_ = false;
    while (!name_.empty() && name_.back() == ' ') name_.pop_back();
    SaveName(engine().prefs(), name_, maxNameLength);
    Show();
}

void PlayerProfile::NextAvatar() {
    StepAvatar(1);
}

void PlayerProfile::PrevAvatar() {
    StepAvatar(-1);
}

void PlayerProfile::StepAvatar(int by) {
    const int count = static_cast<int>(avatars.size());
    if (count == 0) return;
    // C++ remainders keep the sign, so count is added before the second one: with 5 avatars,
    // stepping back from 0 gives -1, then 4.
    avatar_ = ((avatar_ + by) % count + count) % count;
    engine().prefs().SetInt(kAvatar, avatar_);
    Show();
}

void PlayerProfile::Show() {
    // The default name stands in only outside editing; an empty name being typed shows just the
    // underscore.
    const bool blank = name_.empty() && !editing_;
    SetText(nameText, (blank ? defaultName : name_) + (editing_ ? "_" : ""));
    SetActive(editMarker, editing_);
    SetActive(hiddenWhileEditing, !editing_);
    // With no avatars the index is 0, which fails this test, so the image keeps its sprite.
    if (avatarImage && avatar_ < static_cast<int>(avatars.size())) {
        avatarImage->sprite = avatars[avatar_];
    }
}

GW_REGISTER_COMPONENT(PlayerProfile) {
    t.field("nameText", &PlayerProfile::nameText)
        .field("avatarImage", &PlayerProfile::avatarImage)
        .field("avatars", &PlayerProfile::avatars)
        .field("editMarker", &PlayerProfile::editMarker)
        .field("hiddenWhileEditing", &PlayerProfile::hiddenWhileEditing)
        .field("maxNameLength", &PlayerProfile::maxNameLength)
        .field("defaultName", &PlayerProfile::defaultName);
    t.op("StartEditing", &PlayerProfile::StartEditing)
        .op("StopEditing", &PlayerProfile::StopEditing)
        .op("NextAvatar", &PlayerProfile::NextAvatar)
        .op("PrevAvatar", &PlayerProfile::PrevAvatar);
}

}  // namespace gw
