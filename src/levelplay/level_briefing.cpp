/*
 * Fills the scene's labels once, at Start, with the texts of the level whose number the
 * preferences hold, then starts the delayed help if it is due. An unusable level list gives empty
 * texts, so the labels are left as they are.
 */
#include "levelplay/level_briefing.h"

#include "levelplay/level_catalogue.h"
#include "levelplay/saved_game.h"
#include "levelplay/scene_refs.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/prefs/prefs.h"

namespace gw {

void LevelBriefing::Start() {
    const int level = engine().prefs().GetInt(keys::kLevelToPlay);
    const LevelTexts texts = LevelCatalogue::Load(engine().assets()).At(level).texts;
    // The pairs point into the local `texts`, so they are good only inside this function.
    const std::pair<const Handle<Text>*, const std::string*> labels[] = {
        {&helpTitle, &texts.helpTitle},
        {&helpBody, &texts.help},
        {&goal, &texts.goal},
        {&finishTitle, &texts.finishTitle},
        {&helpKeys, &texts.keys}};
    for (const auto& [label, text] : labels) {
        if (!text->empty()) SetText(*label, *text);
    }
    if (level == 0 && help && engine().prefs().GetInt(keys::kHelpSeen) != kYes) {
        StartCoroutine(OpenFirstHelp());
    }
}

Routine LevelBriefing::OpenFirstHelp() {
    co_await WaitForSeconds{firstHelpDelay};
    SetActive(help, true);
    // Stored only once the help is open, so a delay that does not run out leaves it due for the
    // next play.
    engine().prefs().SetInt(keys::kHelpSeen, kYes);
}

GW_REGISTER_COMPONENT(LevelBriefing) {
    t.field("helpTitle", &LevelBriefing::helpTitle)
        .field("helpBody", &LevelBriefing::helpBody)
        .field("goal", &LevelBriefing::goal)
        .field("finishTitle", &LevelBriefing::finishTitle)
        .field("helpKeys", &LevelBriefing::helpKeys)
        .field("help", &LevelBriefing::help)
        .field("firstHelpDelay", &LevelBriefing::firstHelpDelay);
}

}  // namespace gw
