#pragma once
// The coin wallet of the garage: holds the balance, shows it as "1,234 $" and saves it
// under totalMoneyKey. The shops pay through it. With developer mode on, H wipes the store
// (the wallet then holds nothing) and E adds a million coins to the balance, saved at once.

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace gw {

class T_Money : public Component {
  public:
    // The wallet created last; null once it is gone.
    inline static T_Money* instance = nullptr;
    // What bir adds: the coin shop's offer.
    static constexpr int kOfferCoins = 500;

    int totalMoney = 0;
    std::string totalMoneyKey = "Coins";
    Handle<Text> totalMoneyText;
    Handle<GameObject> showOfferWindow;
    Handle<AudioSource> audioSource;  // taken from this object when woken
    AssetRef<AudioClip> buyClip;
    AssetRef<AudioClip> errorClip;

    void UpdateDisplay();
    void bir();
    int GetMoney() const { return totalMoney; }
    // Both add; a negative value pays. The balance never goes below 0 nor past INT_MAX.
    void SetMoney(int value);
    void ChangeMoney(int value);
    void PlayAudio(int id);
    // Takes a price the shop has checked, shows and saves the new balance.
    void Pay(int price);
    void Save();

    // Awake, so every shop's creation step already sees the saved balance.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace gw
