#pragma once
// The garage's upgrade shop: engine, top-speed and brake levels for the shown machine, up
// to maxUpgradeLevel each, paid from the wallet. A level is bought only when the saved
// "Coins" exceed its price; the menus open only for an owned machine.

#include <vector>

#include "garage/t_money.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace gw {

class UpgradeSystem : public Component {
  public:
    int tEngine = 0;
    int tSpeed = 0;
    int tBrake = 0;
    int maxUpgradeLevel = 10;
    Handle<Text> EngineTXT;
    Handle<Text> SpeedTXT;
    Handle<Text> BrakeTXT;
    std::vector<int> enginePrice;
    std::vector<int> speedPrice;
    std::vector<int> brakePrice;
    Handle<Text> enginePriceText;
    Handle<Text> speedPriceText;
    Handle<Text> brakePriceText;
    Handle<AudioSource> boxSound;
    Handle<GameObject> Shop;
    Handle<T_Money> tMoney;  // found in the scene at creation
    Handle<GameObject> upgradeMenu;
    Handle<GameObject> controlls;

    void LoadUpgrade();
    void EngineUpgrade();
    void SpeedUpgrade();
    void BrakeUpgrade();
    void ToggleUpgradeMenu(GameObject* target);
    void OpenUpgrade();

    void Start() override;

  private:
    // One upgrade kind: its level, saved word, level label, prices and price label.
    struct Line {
        int& level;
        const char* word;
        const Handle<Text>& levelText;
        const std::vector<int>& prices;
        const Handle<Text>& priceText;
    };
    Line EngineLine() { return {tEngine, "Engine", EngineTXT, enginePrice, enginePriceText}; }
    Line SpeedLine() { return {tSpeed, "Speed", SpeedTXT, speedPrice, speedPriceText}; }
    Line BrakeLine() { return {tBrake, "Brake", BrakeTXT, brakePrice, brakePriceText}; }

    void Load(const Line& line);
    void Upgrade(const Line& line);
    void ShowLevel(const Line& line);
    void ShowPrice(const Line& line);
    int ShownVehicle() const;
};

}  // namespace gw
