#include "levelplay/level_finish.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"

namespace gw {

void LevelFinish::OnEnable() {
    // The fourth hit takes the manager away: that level has ended already.
    ParkingManager* level = manager ? manager.get() : ParkingManager::FindActive(engine());
    if (!level) {
        Log::Warning("LevelFinish: " + gameObject().path() +
                     " finds no level manager; the level stays as it is");
        return;
    }
    level->Succeed();
}

GW_REGISTER_COMPONENT(LevelFinish) {
    t.field("manager", &LevelFinish::manager);
}

}  // namespace gw
