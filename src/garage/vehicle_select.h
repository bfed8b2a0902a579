#pragma once
// The garage's machine choice: one machine at a time on the stand `point`, stepped through
// with NextCar and PrevCar ("TruckID" follows the shown machine, locked ones included),
// bought with BuyCar, and the customising menus opened only for an owned machine. Each owned
// machine shown becomes the machine that drives (driven_vehicle.h).

#include <string>
#include <vector>

#include "garage/t_money.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/ui/text.h"

namespace gw {

class VehicleSelect : public Component {
  public:
    std::vector<AssetRef<Prefab>> vehicles;
    Handle<Transform> point;
    std::vector<int> Values;
    Handle<GameObject> Lock;
    Handle<GameObject> Shop;
    Handle<GameObject> Buy;
    int ID = 0;
    Handle<Text> vehiclePriceText;
    Handle<GameObject> Loading;
    std::string levelName = "Day_Scene";
    Handle<T_Money> tMoney;  // found in the scene at creation
    Handle<GameObject> mainMenu;
    Handle<GameObject> customizeMenu;
    Handle<GameObject> selectButtons;
    // Shown only for an owned machine (the way into the levels), the other way round from
    // Lock and Buy.
    Handle<GameObject> ownedOnly;
    // The shown machine's name, from vehicleNames by vehicle number.
    std::vector<std::string> vehicleNames;
    Handle<Text> vehicleNameText;

    void NextCar();
    void PrevCar();
    void SelectCar();
    void BuyCar();
    void buyFromShop();
    void hoems();
    void OpenCustomizeMenu();
    void GoToCustomize(GameObject* target);
    // Makes the shown machine anew on the stand (after the level machines had it).
    void ShowOnStand();

    void Start() override;

  private:
    void StepTo(int id);
    void ShowLockAndPrice();
    bool Owned() const;
};

}  // namespace gw
