/*
 * Reads the game's actions with their default bindings, lays a player's own bindings over them,
 * and saves only what differs from the defaults. The readers throw LoadError naming the place in
 * the file, and InstallKeyMap turns that into a log line and a fallback: no key map when the
 * actions fail, the default controls when the player's file does. Defaults and player bindings
 * pass through the same list readers and the same clash check before they are used.
 */
#include "platform/runner/key_map_file.h"

#include <fstream>
#include <system_error>
#include <utility>

#include "platform/core/json_file.h"
#include "platform/core/load_error.h"
#include "platform/log/log.h"
#include "platform/sdk/local_data_folder.h"

namespace gw {
namespace {

using Json = nlohmann::json;

// A player's file that names more actions than this is not one this game wrote.
constexpr std::size_t kMaxPlayerEntries = 1024;
// Names from the file are quoted in messages this long at most, so a hostile name of
// megabytes makes no line of megabytes in the log or the notice.
constexpr std::size_t kShownNameLength = 40;

// The JSON dump adds the quotes and escapes control characters, so a name with a line break stays
// on one line. The length counts bytes: a name of 50 shows its first 40, then "..." after the
// closing quote.
std::string Shown(const std::string& name) {
    const bool cut = name.size() > kShownNameLength;
    // A cut may split a character; the replacement keeps the quote valid text.
    return Json(cut ? name.substr(0, kShownNameLength) : name)
               .dump(-1, ' ', false, Json::error_handler_t::replace) +
           (cut ? "..." : "");
}

std::string ReadString(const Json& object, const char* field, const std::string& where,
                       bool required = true) {
    const auto found = object.find(field);
    if (found == object.end()) {
        // An optional field that is absent reads as an empty string, but one of the wrong type
        // throws even when it is optional.
        if (required) throw LoadError(where + "." + field + ": missing");
        return {};
    }
    if (!found->is_string()) throw LoadError(where + "." + field + ": expected a string");
    return found->get<std::string>();
}

KeyChord ReadChord(const Json& value, const std::string& where) {
    // A value that is no string and a string that is no chord both end as nullopt, and so in the
    // same message.
    const auto chord = value.is_string() ? ParseKeyChord(value.get<std::string>()) : std::nullopt;
    if (!chord) throw LoadError(where + ": expected a key or two joined by +, as \"Alpha7+Q\"");
    return *chord;
}

PadButton ReadPadButton(const Json& value, const std::string& where) {
    const auto button =
        value.is_string() ? PadButtonFromName(value.get<std::string>()) : std::nullopt;
    if (!button) throw LoadError(where + ": expected a pad button, as \"A\" or \"DPadUp\"");
    return *button;
}

// An optional list of at most kMaxBindings values; nullopt when the field is absent.
template <class T, class Read>
std::optional<std::vector<T>> ReadList(const Json& object, const char* field,
                                       const std::string& where, Read read) {
    const auto found = object.find(field);
    // Absent and empty differ: nullopt lets the caller choose a fallback, while [] is a list with
    // no bindings at all.
    if (found == object.end()) return std::nullopt;
    const std::string place = where + "." + field;
    // The size is checked before any element is read, so an overlong list is refused without
    // parsing its entries.
    if (!found->is_array() || found->size() > kMaxBindings) {
        throw LoadError(place + ": expected a list of at most " + std::to_string(kMaxBindings));
    }
    std::vector<T> list;
    for (std::size_t i = 0; i < found->size(); ++i) {
        list.push_back(read((*found)[i], place + "[" + std::to_string(i) + "]"));
    }
    return list;
}

KeyAction ReadAction(const Json& entry, const std::string& where) {
    if (!entry.is_object()) throw LoadError(where + ": expected an object");
    KeyAction action;
    action.id = ReadString(entry, "id", where);
    action.label = ReadString(entry, "label", where);
    action.group = ReadString(entry, "group", where, false);
    action.context = ReadString(entry, "context", where);
    // ReadString accepts an empty string, so emptiness is checked here. The id is the key under
    // which a player's file names the action.
    if (action.id.empty() || action.context.empty()) {
        throw LoadError(where + ": an action has an id and a context");
    }
    if (const auto fixed = entry.find("fixed"); fixed != entry.end()) {
        if (!fixed->is_boolean()) throw LoadError(where + ".fixed: expected true or false");
        action.fixed = fixed->get<bool>();
    }
    const auto keys = entry.find("keys");
    if (keys == entry.end()) throw LoadError(where + ".keys: missing");
    action.keys = ReadChord(*keys, where + ".keys");
    // Without "keyboard" the chord in "keys" becomes the only default; "keyboard": [] leaves the
    // action without a default key. A missing "pad" means no default button.
    action.defaultKeyboard = ReadList<KeyChord>(entry, "keyboard", where, ReadChord)
                                 .value_or(std::vector<KeyChord>{action.keys});
    action.defaultPad =
        ReadList<PadButton>(entry, "pad", where, ReadPadButton).value_or(std::vector<PadButton>{});
    return action;
}

// Two actions of a shared context on one binding, by their ids; empty when there are none.
std::string FirstClash(const KeyMap& map) {
    // The search stops at the first clash, which is enough for a message. Each action's index goes
    // along with its binding, and a result of 0 or more is the index of the other action.
    const auto& actions = map.actions();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        for (const KeyChord& chord : actions[i].keyboard) {
            // KeyboardClash takes this as an argument; its value plays no part here.
            bool same = false;
            const int other = map.KeyboardClash(i, chord, -1, same);
            if (other >= 0) {
                return actions[i].id + " and " + actions[static_cast<std::size_t>(other)].id +
                       " share " + KeyChordName(chord);
            }
        }
        for (PadButton button : actions[i].pad) {
            const int other = map.PadClash(i, button, -1);
            if (other >= 0) {
                return actions[i].id + " and " + actions[static_cast<std::size_t>(other)].id +
                       " share the pad's " + std::string(PadButtonName(button));
            }
        }
    }
    return {};
}

void ApplyEntry(KeyMap& map, std::size_t index, const Json& entry, const std::string& where) {
    if (!entry.is_object()) throw LoadError(where + ": expected an object");
    // Unknown fields are refused, unlike unknown actions, so a misspelt "keybord" is reported and
    // does not silently leave the old keys.
    for (const auto& item : entry.items()) {
        if (item.key() != "keyboard" && item.key() != "pad") {
            throw LoadError(where + "." + Shown(item.key()) + ": not a binding");
        }
    }
    const KeyAction& action = map.actions()[index];
    auto keyboard = ReadList<KeyChord>(entry, "keyboard", where, ReadChord);
    auto pad = ReadList<PadButton>(entry, "pad", where, ReadPadButton);
    // A fixed action may still be listed, as long as its lists equal the defaults, order included.
    if (action.fixed &&
        ((keyboard && *keyboard != action.defaultKeyboard) || (pad && *pad != action.defaultPad))) {
        throw LoadError(where + ": " + action.label + " is fixed");
    }
    // A list missing from the entry keeps the action's current bindings. value_or returns copies,
    // so SetBindings is not handed references into the map it changes.
    map.SetBindings(index, keyboard.value_or(action.keyboard), pad.value_or(action.pad));
}

}  // namespace

// Throws LoadError on the first problem, so a map comes back only when every action was read and
// the defaults passed the clash check.
KeyMap ParseKeyActions(const Json& file) {
    if (!file.is_object()) throw LoadError("the actions are one object");
    const std::string defaultContext = ReadString(file, "defaultContext", "actions file");
    const auto list = file.find("actions");
    if (list == file.end() || !list->is_array()) throw LoadError("actions: expected a list");
    std::vector<KeyAction> actions;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string where = "actions[" + std::to_string(i) + "]";
        KeyAction action = ReadAction((*list)[i], where);
        // Ids must be unique because the player's bindings are looked up by id.
        for (const KeyAction& earlier : actions) {
            if (earlier.id == action.id) throw LoadError(where + ": id used twice: " + action.id);
        }
        actions.push_back(std::move(action));
    }
    KeyMap map(std::move(actions), defaultContext);
    // A clash among the defaults would also refuse any player's file that leaves those two actions
    // alone, so it is caught here first.
    if (const std::string clash = FirstClash(map); !clash.empty()) {
        throw LoadError("the defaults clash: " + clash);
    }
    return map;
}

void ApplyPlayerBindings(KeyMap& map, const Json& file) {
    // This comes before any check, so that a refused file leaves the defaults and not the bindings
    // the map had before.
    map.RestoreDefaults();
    if (!file.is_object()) throw LoadError("expected one object");
    const auto version = file.find("version");
    // Only a JSON integer passes: 1.0 and "1" are both refused.
    if (version == file.end() || !version->is_number_integer()) {
        throw LoadError("version: expected a whole number");
    }
    // The match is exact, so older and newer versions are refused alike.
    if (version->get<long long>() != kKeyMapVersion) {
        throw LoadError("version " + version->dump() + " is not one this game reads");
    }
    const auto bindings = file.find("bindings");
    if (bindings == file.end() || !bindings->is_object()) {
        throw LoadError("bindings: expected an object");
    }
    if (bindings->size() > kMaxPlayerEntries) {
        throw LoadError("bindings: more than " + std::to_string(kMaxPlayerEntries) + " actions");
    }
    // Worked on a copy, so a refused file leaves nothing half-applied.
    KeyMap applied = map;
    std::string unknown;
    // All unknown actions are counted but only the first three are named: five of them give three
    // names and then ", ...".
    std::size_t unknownCount = 0;
    for (const auto& item : bindings->items()) {
        const int index = applied.Find(item.key());
        if (index < 0) {
            // An action of another build: its binding means nothing here.
            if (++unknownCount <= 3) unknown += (unknown.empty() ? "" : ", ") + Shown(item.key());
            continue;
        }
        ApplyEntry(applied, static_cast<std::size_t>(index), item.value(),
                   "bindings." + Shown(item.key()));
    }
    // The check waits until all entries are in. A player who swaps the keys of two actions would
    // clash halfway through, though the finished map does not.
    if (const std::string clash = FirstClash(applied); !clash.empty()) throw LoadError(clash);
    // The warning comes after the clash check, so a file refused for a clash is not also reported
    // for its unknown actions.
    if (unknownCount > 0) {
        Log::Warning("the key map names " + std::to_string(unknownCount) +
                     " actions this game has not, ignored: " + unknown +
                     (unknownCount > 3 ? ", ..." : ""));
    }
    // Only here does the caller's map take on the player's bindings; every throw comes earlier.
    map = std::move(applied);
}

Json PlayerBindingsJson(const KeyMap& map) {
    Json bindings = Json::object();
    for (const KeyAction& action : map.actions()) {
        Json entry = Json::object();
        // Leaving out unchanged lists lets a later change of the defaults reach players who never
        // touched that action. A list the player emptied is written as [], which reads back as no
        // bindings and not as the defaults.
        if (action.keyboard != action.defaultKeyboard) {
            Json keys = Json::array();
            for (const KeyChord& chord : action.keyboard) keys.push_back(KeyChordName(chord));
            entry["keyboard"] = std::move(keys);
        }
        if (action.pad != action.defaultPad) {
            Json pad = Json::array();
            for (PadButton button : action.pad) pad.push_back(PadButtonName(button));
            entry["pad"] = std::move(pad);
        }
        if (!entry.empty()) bindings[action.id] = std::move(entry);
    }
    // Pairs that each start with a string make the JSON library build an object here, not an
    // array. With nothing changed, "bindings" is an empty object.
    return Json{{"version", kKeyMapVersion}, {"bindings", std::move(bindings)}};
}

std::filesystem::path PlayerKeyMapFile() {
    return LocalDataFile(LocalDataFolder(), kKeyMapFileName);
}

void InstallKeyMap(Input& input, const std::filesystem::path& actionsFile,
                   const std::filesystem::path& playerFile) {
    std::shared_ptr<KeyMap> map;
    try {
        map = std::make_shared<KeyMap>(ParseKeyActions(ReadJsonFile(actionsFile)));
    } catch (const LoadError& e) {
        Log::Error("the actions " + actionsFile.string() +
                   " cannot be used, keys keep their own meaning: " + e.what());
        // Without usable actions there is nothing to bind, so the player's file is not looked at
        // either.
        input.SetKeyMap(nullptr);
        return;
    }
    // symlink_status does not follow links, so a link to a missing file still counts as present. A
    // failed status query is not not_found either, so both go on to the read and are not passed
    // over as absent.
    std::error_code error;
    if (!playerFile.empty() && std::filesystem::symlink_status(playerFile, error).type() !=
                                   std::filesystem::file_type::not_found) {
        try {
            // Whether the read or the bindings fail, the map is left with its defaults and is
            // still installed below.
            ApplyPlayerBindings(*map, ReadJsonFile(playerFile));
        } catch (const LoadError& e) {
            // The problem given to the input names the file alone, while the log line has the full
            // path.
            const std::string problem = playerFile.filename().string() + ": " + e.what();
            Log::Error("the key map " + playerFile.string() +
                       " is refused, the default controls play: " + e.what());
            input.SetKeyMapProblem(problem);
        }
    }
    input.SetKeyMap(std::move(map));
}

bool SavePlayerKeyMap(const KeyMap& map, const std::filesystem::path& playerFile) {
    // An empty path means there is no place to save to, which counts as success, just as
    // InstallKeyMap skips reading it.
    if (playerFile.empty()) return true;
    std::error_code error;
    // With nothing changed, the absence of a file stands for the defaults. Removing a file that is
    // not there sets no error, so this succeeds as well.
    if (map.AllDefault()) {
        std::filesystem::remove(playerFile, error);
        if (!error) return true;
        Log::Error("cannot remove " + playerFile.string() + ": " + error.message());
        return false;
    }
    // The new text goes to a file beside the old one, so the rename stays in one folder and a
    // failed write leaves the player's earlier bindings in place.
    std::filesystem::path fresh = playerFile;
    fresh += ".new";
    {
        std::ofstream out(fresh, std::ios::trunc);
        out << PlayerBindingsJson(map).dump(2) << "\n";
        // Buffered text may only fail when it reaches the disk, so the stream is flushed before
        // its state is tested. The stream closes at the end of this block, before the rename.
        out.flush();
        if (!out) {
            Log::Error("cannot write " + fresh.string());
            std::filesystem::remove(fresh, error);
            return false;
        }
    }
    // The rename replaces an existing file in one step. If it fails, the old file stays and the
    // new one is removed; `error` is reused for that, so the message is logged first.
    std::filesystem::rename(fresh, playerFile, error);
    if (!error) return true;
    Log::Error("cannot write " + playerFile.string() + ": " + error.message());
    std::filesystem::remove(fresh, error);
    return false;
}

}  // namespace gw
