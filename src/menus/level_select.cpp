/*
 * Reads the saved progress at Start to hide locks and fill in each button's time, stars and badge,
 * then answers SelectLevel by storing the chosen level and loading the shared level scene. The
 * length of bestTime decides how many levels the screen has, and the star and badge lists are
 * indexed by the same level number. The limit in temp is a copy taken at Start, so progress saved
 * afterwards has no effect on selection until Start runs again.
 */
#include "menus/level_select.h"

#include <algorithm>

#include "levelplay/saved_game.h"
#include "levelplay/scene_refs.h"
#include "levelplay/time_text.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/loading_screen.h"

namespace gw {
namespace {

// Every level lives in this one scene; the level loader shows the chosen one.
constexpr const char* kLevelScene = "insaat";

// The element of a per-level list, or null where the list is shorter than the screen.
template <class T>
T* ElementOrNull(const std::vector<Handle<T>>& list, int index) {
    // Only the upper end is checked, so callers must pass an index of 0 or more.
    return index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}

}  // namespace

void LevelSelect::Start() {
    Prefs& prefs = engine().prefs();
    const int unlocked = prefs.GetInt(keys::kHighestLevel);
    Log::Info("suanki level" + std::to_string(unlocked));
    temp = unlocked;

    // Locks[0] belongs to level 1, so a stored 3 hides three overlays, those of levels 1 to 3. The
    // clamp keeps the loop inside the list, while temp itself keeps the stored number.
    const int hidden = std::clamp(temp, 0, static_cast<int>(Locks.size()));
    for (int i = 0; i < hidden; ++i) SetActive(Locks[i], false);

    const LevelCatalogue catalogue = LevelCatalogue::Load(engine().assets());
    for (int level = 0; level < static_cast<int>(bestTime.size()); ++level) {
        ShowBestTime(level);
        ShowStars(level);
        ShowKind(level, catalogue.At(level).kind);
    }
}

void LevelSelect::ShowBestTime(int level) const {
    const Prefs& prefs = engine().prefs();
    const std::string minutesKey = LevelKey(keys::kBestMinutes, level);
    const std::string secondsKey = LevelKey(keys::kBestSeconds, level);
    // A level never finished has no best time to show; "00:00" would read as one.
    if (!prefs.HasKey(minutesKey) && !prefs.HasKey(secondsKey)) {
        SetText(bestTime[level], "");
        return;
    }
    SetText(bestTime[level], TimeText(prefs.GetFloat(minutesKey), prefs.GetFloat(secondsKey)));
}

void LevelSelect::ShowStars(int level) const {
    const int stars = engine().prefs().GetInt(LevelKey(keys::kStar, level));
    // Any other value leaves the stars as the scene set them.
    if (stars < 0 || stars > 3) return;
    const std::vector<Handle<GameObject>>* lists[] = {&star1Level, &star2Level, &star3Level};
    for (int star = 0; star < 3; ++star) {
        // Two stars give true, true, false. All three are set on each call, so a star the scene
        // left on goes out when it isn't earned.
        SetActive(ElementOrNull(*lists[star], level), star < stars);
    }
}

void LevelSelect::ShowKind(int level, LevelKind kind) const {
    // Both badges are set for every level, so a kind that is neither cargo nor route turns both
    // off.
    SetActive(ElementOrNull(cargoBadge, level), kind == LevelKind::Cargo);
    SetActive(ElementOrNull(routeBadge, level), kind == LevelKind::Route);
}

bool LevelSelect::IsLevelOfScreen(int id) const {
    // Needed beside the temp test, as the stored number can pass the screen's end: with 12 labels
    // and temp at 12, id 12 is within temp but has no button.
    return id >= 0 && id < static_cast<int>(bestTime.size());
}

void LevelSelect::SelectLevel(int id) {
    // Also refused: a level the screen has no button for, which no level scene would hold.
    if (temp >= id && IsLevelOfScreen(id)) {
        tempID = id;
        // Stored before the scene is loaded, because LevelLoader reads this key in its Start to
        // pick the level to show.
        engine().prefs().SetInt(keys::kLevelToPlay, id);
        LoadingScreen::Load(engine(), kLevelScene);
    }
    Log::Info("deneme");
}

void LevelSelect::SelectLevelNow() {
    // Writes the last accepted level again without loading a scene.
    engine().prefs().SetInt(keys::kLevelToPlay, tempID);
}

void LevelSelect::delete_() {
    engine().prefs().DeleteAll();
}

std::string LevelSelect::ValidateLoaded() const {
    const std::pair<const char*, const std::vector<Handle<GameObject>>*> lists[] = {
        {"star1Level", &star1Level}, {"star2Level", &star2Level}, {"star3Level", &star3Level}};
    for (const auto& [name, list] : lists) {
        // Only lists that are too short are reported, and the first one found ends the check.
        // Badge lists aren't compared, since ElementOrNull gives null past their end.
        if (list->size() < bestTime.size()) {
            return std::string(name) + " lists " + std::to_string(list->size()) +
                   " stars but bestTime lists " + std::to_string(bestTime.size()) +
                   " levels: every level needs its three stars";
        }
    }
    return {};
}

GW_REGISTER_COMPONENT(LevelSelect) {
    t.field("Locks", &LevelSelect::Locks)
        .field("temp", &LevelSelect::temp)
        .field("currentMenu", &LevelSelect::currentMenu)
        .field("nextMenu", &LevelSelect::nextMenu)
        .field("star1Level", &LevelSelect::star1Level)
        .field("star2Level", &LevelSelect::star2Level)
        .field("star3Level", &LevelSelect::star3Level)
        .field("bestTime", &LevelSelect::bestTime)
        .field("cargoBadge", &LevelSelect::cargoBadge)
        .field("routeBadge", &LevelSelect::routeBadge)
        .field("selectDialog", &LevelSelect::selectDialog)
        .field("loading", &LevelSelect::loading)
        .field("tempID", &LevelSelect::tempID);
    // The operation is named "delete", which C++ reserves as a keyword, hence the underscore on
    // the method.
    t.op("SelectLevel", &LevelSelect::SelectLevel)
        .op("SelectLevelNow", &LevelSelect::SelectLevelNow)
        .op("delete", &LevelSelect::delete_);
}

}  // namespace gw
