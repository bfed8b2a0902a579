#pragma once
// The buttons of a level's end panels: the next level, ten levels back, retry, the main
// menu, quit, a level skip through a rewarded ad (or a word that none is there to watch),
// the graphics quality, the help overlay and the bell that asks for an interstitial on
// every fourth press.

#include <string>

#include "levelplay/parking_manager.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/ui/text.h"

namespace gw {

class Success : public Component {
  public:
    Handle<Text> LoadingTXT;
    Handle<ParkingManager> manager;  // found at the end of the first frame
    std::string garageName = "Garage";
    // Shown when SKIP finds no rewarded ad to show, hidden when one shows.
    Handle<GameObject> noAdNotice;

    // Interstitial, then level + 1 and the unlock + 1 (also after a success that raised
    // it already), then reload.
    void Continue();
    // As Continue, ten levels back.
    void Continueson();
    // The interstitial asked for here is a retry's, which the ad manager may hold back.
    void Retry();
    void giris();
    void Exit();
    void SKIP();
    void highs();
    void med();
    void low();
    void ActiveHelper();
    void bellbtn();

    void Start() override;

  private:
    Routine FindManager();
    void ChangeLevel(int by);

    // The manager's help overlay, kept from creation: the manager goes at the fourth hit,
    // the overlay stays and must still open and close.
    Handle<GameObject> helper_;
};

}  // namespace gw
