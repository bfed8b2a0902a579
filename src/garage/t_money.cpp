/*
 * Holds the coin balance in memory and mirrors it in the preferences under `totalMoneyKey`. Awake
 * loads it, and bir, ChangeMoney and Pay all go through SetMoney, which adds, redraws the label
 * and saves. A change made to the store alone would be overwritten by the next SetMoney.
 */
#include "garage/t_money.h"

#include "garage/garage_keys.h"
#include "levelplay/saved_game.h"
#include "platform/app/developer_mode.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"

namespace gw {
namespace {
constexpr int kDeveloperCoins = 1000000;
}  // namespace

void T_Money::Awake() {
    instance = this;
    audioSource = GetComponent<AudioSource>();
    // The stored balance replaces the value the scene may have given the registered field.
    totalMoney = engine().prefs().GetInt(totalMoneyKey);
    UpdateDisplay();
}

void T_Money::OnDestroy() {
    // Cleared only by the wallet it points to, so destroying an old one does not drop a newer one
    // whose Awake has already run.
    if (instance == this) instance = nullptr;
}

void T_Money::Update() {
    if (!DeveloperMode()) return;
    const Input& input = engine().input();
    // Both keys go through the wallet, so that it and the store hold one balance: a stale
    // balance here would be saved over the store's by the next purchase.
    if (input.GetKeyDown(KeyCode::H)) {
        engine().prefs().DeleteAll();
        totalMoney = engine().prefs().GetInt(totalMoneyKey);  // none now; nothing is written
        UpdateDisplay();
        Log::Info("T_Money: every saved key deleted; the next main menu starts afresh");
    }
    if (input.GetKeyDown(KeyCode::E)) ChangeMoney(kDeveloperCoins);
}

void T_Money::UpdateDisplay() {
    if (totalMoneyText) totalMoneyText->text = FormatCoins(totalMoney) + " $";
}

void T_Money::bir() {
    SetMoney(kOfferCoins);
}

void T_Money::SetMoney(int value) {
    // Adds to the balance and does not replace it: 500 with a value of 200 becomes 700.
    totalMoney = SaturatingAdd(totalMoney, value, 0);
    UpdateDisplay();
    Save();
}

void T_Money::ChangeMoney(int value) {
    SetMoney(value);
}

void T_Money::Pay(int price) {
    // Takes the price as a positive number and adds its negative: 500 less a price of 300 leaves
    // 200. Nothing here compares price and balance, so the caller has to do that first.
    SetMoney(-price);
}

void T_Money::Save() {
    engine().prefs().SetInt(totalMoneyKey, totalMoney);
}

void T_Money::PlayAudio(int id) {
    if (!audioSource) return;
    // An id of 0 plays the buying sound; every other number plays the error sound.
    audioSource->PlayOneShot(id == 0 ? buyClip : errorClip);
}

GW_REGISTER_COMPONENT(T_Money) {
    t.field("totalMoney", &T_Money::totalMoney)
        .field("totalMoneyKey", &T_Money::totalMoneyKey)
        .field("totalMoneyText", &T_Money::totalMoneyText)
        .field("showOfferWindow", &T_Money::showOfferWindow)
        .field("buyClip", &T_Money::buyClip)
        .field("errorClip", &T_Money::errorClip);
    t.op("UpdateDisplay", &T_Money::UpdateDisplay)
        .op("bir", &T_Money::bir)
        .op("SetMoney", &T_Money::SetMoney)
        .op("ChangeMoney", &T_Money::ChangeMoney)
        .op("PlayAudio", &T_Money::PlayAudio);
}

}  // namespace gw
