/*
 * Reads the level list from JSON into one entry per level, each with a kind and its texts. Parse
 * first collects the texts shared by a kind, then copies them into each level of that kind and
 * lets the level's own keys replace them. A LoadError gains the place in the file on its way up
 * and ends in Load, which logs it and returns an empty catalogue, so one bad entry discards the
 * whole list.
 */
#include "levelplay/level_catalogue.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "platform/core/assets.h"
#include "platform/core/json_file.h"
#include "platform/core/json_values.h"
#include "platform/core/load_error.h"
#include "platform/log/log.h"

namespace gw {
namespace {

using Json = nlohmann::json;

// Matched exactly, case included. The message in ReadKind spells the names out again, so a new
// kind has to be added there too.
constexpr std::array kKindNames{std::pair{"parking", LevelKind::Parking},
                                std::pair{"cargo", LevelKind::Cargo},
                                std::pair{"route", LevelKind::Route}};

// Ties each JSON key to the member it fills, so a further text needs one more pair here and no new
// branch in ReadTexts.
constexpr std::array kTextKeys{
    std::pair{"helpTitle", &LevelTexts::helpTitle}, std::pair{"help", &LevelTexts::help},
    std::pair{"goal", &LevelTexts::goal}, std::pair{"finishTitle", &LevelTexts::finishTitle},
    std::pair{"keys", &LevelTexts::keys}};

LevelKind ReadKind(const Json& j) {
    const std::string name = ReadString(j);
    const auto it = std::find_if(kKindNames.begin(), kKindNames.end(),
                                 [&](const auto& entry) { return name == entry.first; });
    if (it == kKindNames.end()) {
        throw LoadError("kind " + JsonPrefix(j) + " is none of parking, cargo, route");
    }
    return it->second;
}

// The texts an object gives; `allowed` is the one further key it may hold.
void ReadTexts(const Json& j, const std::string& where, LevelTexts& texts,
               const char* allowed = nullptr) {
    if (!j.is_object()) throw LoadError(where + ": expected an object, got " + JsonPrefix(j));
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        const Json& value = item.value();
        // For a level this is "kind", which Parse reads itself; among a kind's shared texts
        // nothing is allowed, so the same key is refused as unknown.
        if (allowed && key == allowed) continue;
        const auto text = std::find_if(kTextKeys.begin(), kTextKeys.end(),
                                       [&](const auto& entry) { return key == entry.first; });
        if (text == kTextKeys.end()) throw LoadError(where + ": unknown key \"" + key + "\"");
        try {
            // Only keys present in the object are assigned, so texts filled in earlier survive for
            // the rest.
            texts.*(text->second) = ReadString(value);
        } catch (const LoadError& e) {
            throw LoadError(where + "." + key + ": " + e.what());
        }
    }
}

// Runs `read` and puts `where` before the message of a LoadError, so a bad kind in the third level
// starts with "levels[2]: ". Other exceptions pass through unchanged.
template <class Read>
auto Within(const std::string& where, Read read) {
    try {
        return read();
    } catch (const LoadError& e) {
        throw LoadError(where + ": " + e.what());
    }
}

}  // namespace

LevelCatalogue LevelCatalogue::Load(const AssetLibrary& assets) {
    const auto file = assets.root() / "config" / "levels.json";
    try {
        return Parse(ReadJsonFile(file));
    } catch (const LoadError& e) {
        Log::Error("the level list " + file.string() + " cannot be used: " + e.what());
        return {};
    }
}

LevelCatalogue LevelCatalogue::Parse(const Json& file) {
    if (!file.is_object()) throw LoadError("the level list is one object");
    std::map<LevelKind, LevelTexts> kinds;
    // The shared texts are optional; the list of levels below is not.
    if (const auto found = file.find("kinds"); found != file.end()) {
        if (!found->is_object()) throw LoadError("kinds: expected an object");
        for (const auto& item : found->items()) {
            const std::string& name = item.key();
            const Json& texts = item.value();
            // The key is wrapped as a JSON value so that ReadKind serves both these names and a
            // level's "kind".
            const LevelKind kind = Within("kinds", [&] { return ReadKind(Json(name)); });
            ReadTexts(texts, "kinds." + name, kinds[kind]);
        }
    }
    const auto levels = file.find("levels");
    if (levels == file.end() || !levels->is_array()) {
        throw LoadError("levels: expected a list of levels");
    }
    LevelCatalogue catalogue;
    for (size_t i = 0; i < levels->size(); ++i) {
        const Json& level = (*levels)[i];
        const std::string where = "levels[" + std::to_string(i) + "]";
        if (!level.is_object() || !level.contains("kind")) {
            throw LoadError(where + ": a level names its kind");
        }
        LevelEntry entry;
        entry.kind = Within(where, [&] { return ReadKind(level["kind"]); });
        // A copy, made before the level's own texts are read: if the kind's goal is "A" and this
        // level says "B", this level gets "B" and the next of its kind still starts from "A". A
        // kind without shared texts starts empty.
        entry.texts = kinds[entry.kind];
        ReadTexts(level, where, entry.texts, "kind");
        catalogue.levels_.push_back(std::move(entry));
    }
    return catalogue;
}

LevelEntry LevelCatalogue::At(int level) const {
    // With three levels, 0 to 2 are answered from the list, while -1 and 3 give a default entry;
    // on an empty catalogue every number does.
    if (level < 0 || level >= size()) return {};
    return levels_[level];
}

}  // namespace gw
