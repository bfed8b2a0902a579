/*
 * Keeps the raw device state and, after each change, works out afresh the whole set of keys the
 * game should see. Feeding, a new map, a context change and capturing all end in Publish, which
 * sends only the differences from published_; calls therefore need the same game tracker each
 * time. BeginFrame advances the router's own readings, not the game's tracker.
 */
#include "platform/input/key_router.h"

#include <algorithm>

namespace gw {

void KeyRouter::SetKey(KeyCode key, bool down, KeyTracker& game) {
    const auto index = static_cast<std::size_t>(key);
    if (key == KeyCode::None || index >= kKeyCodeCount) return;
    physical_.Set(key, down);
    keysHeld_.set(index, down);
    if (!down) keysKeptAway_.reset(index);
    Publish(game);
}

void KeyRouter::SetPad(PadButton button, bool down, KeyTracker& game) {
    const auto index = static_cast<std::size_t>(button);
    if (button == PadButton::None || index >= kPadButtonCount) return;
    // Only the step from up to down counts, so a repeated report is no new press. The bit outlives
    // a release until BeginFrame reads it.
    if (down && !padFed_.test(index)) padFedPressed_.set(index);
    padFed_.set(index, down);
    if (!down) padKeptAway_.reset(index);
    Publish(game);
}

void KeyRouter::SetMap(std::shared_ptr<KeyMap> map, KeyTracker& game) {
    map_ = std::move(map);
    Publish(game);
}

void KeyRouter::EnterContext(const void* owner, std::string context, KeyTracker& game) {
    // Entering again moves the owner to the back, which makes its context the current one.
    std::erase_if(contexts_, [owner](const auto& entry) { return entry.first == owner; });
    contexts_.emplace_back(owner, std::move(context));
    Publish(game);
}

void KeyRouter::LeaveContext(const void* owner, KeyTracker& game) {
    std::erase_if(contexts_, [owner](const auto& entry) { return entry.first == owner; });
    Publish(game);
}

std::string_view KeyRouter::context() const {
    if (!contexts_.empty()) return contexts_.back().second;
    return map_ ? std::string_view(map_->defaultContext()) : std::string_view();
}

void KeyRouter::SetCapturing(bool capturing, KeyTracker& game) {
    // Only the step out of capturing marks held keys; a repeated false must not silence keys
    // pressed since.
    if (capturing_ && !capturing) {
        keysKeptAway_ = keysHeld_;
        padKeptAway_ = padFed_;
    }
    capturing_ = capturing;
    Publish(game);
}

void KeyRouter::BeginFrame() {
    physical_.BeginFrame();
    padPressed_ = padFedPressed_;
    padFedPressed_.reset();
}

bool KeyRouter::Test(const PadSet& set, PadButton button) {
    const auto index = static_cast<std::size_t>(button);
    return index < kPadButtonCount && set.test(index);
}

void KeyRouter::Publish(KeyTracker& game) {
    KeySet read;
    if (!capturing_) {
        const KeySet keys = keysHeld_ & ~keysKeptAway_;
        const PadSet pad = padFed_ & ~padKeptAway_;
        if (map_) {
            read = map_->Translate(keys, pad, context());
        } else {
            // Several buttons may hold one key: with DPadUp and RightTrigger both down, letting go
            // of one keeps UpArrow held.
            read = keys;
            for (std::size_t i = 0; i < kPadButtonCount; ++i) {
                const KeyCode key = DefaultPadKey(static_cast<PadButton>(i));
                if (pad.test(i) && key != KeyCode::None) read.set(static_cast<std::size_t>(key));
            }
        }
    }
    // Starts at 1 to skip None. While capturing, `read` is empty, so keys published earlier are
    // released here.
    for (std::size_t i = 1; i < kKeyCodeCount; ++i) {
        if (read.test(i) != published_.test(i)) game.Set(static_cast<KeyCode>(i), read.test(i));
    }
    published_ = read;
}

}  // namespace gw
