#pragma once
// What kind of level each level number is, and the texts a level of that kind shows: the
// help overlay's title, body and keys, the goal banner of its first seconds and the finish
// panel's title. The list is assets/config/levels.json, read alike by the level selection
// (the main menu cannot see the level scene's objects) and by the level scene:
//   {"kinds": {"cargo": {"helpTitle": "...", "help": "...", "goal": "...",
//                        "finishTitle": "..."}, ...},
//    "levels": [{"kind": "parking"}, ..., {"kind": "cargo", "goal": "..."}]}
// A kind gives each of its levels every text; a level may give any of them itself.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gw {

class AssetLibrary;

enum class LevelKind { Parking, Cargo, Route };

// An empty text leaves the scene's own in place.
struct LevelTexts {
    std::string helpTitle;
    std::string help;
    std::string goal;
    std::string finishTitle;
    std::string keys;  // the help's keys for the machine the level gives
};

struct LevelEntry {
    LevelKind kind = LevelKind::Parking;
    LevelTexts texts;
};

class LevelCatalogue {
  public:
    // The list in the assets folder. A missing or faulty file is logged once and gives an
    // empty list: every level then plays as a parking level with the scene's own texts.
    static LevelCatalogue Load(const AssetLibrary& assets);
    // LoadError naming the faulty entry.
    static LevelCatalogue Parse(const nlohmann::json& file);

    int size() const { return static_cast<int>(levels_.size()); }
    // A level the list does not hold is a parking level with no texts of its own.
    LevelEntry At(int level) const;

  private:
    std::vector<LevelEntry> levels_;
};

}  // namespace gw
