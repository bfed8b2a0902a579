/*
 * Owns SDL's controller and sensor subsystems and the devices opened from them. A subsystem that
 * fails to start only logs a warning, and started_ keeps the flags of those that did, so the
 * destructor quits just these. Accelerometers are opened once, at construction, while controllers
 * come and go through OnEvent.
 */
#include "platform/window/sdl_devices.h"

#include <string>

#include "platform/log/log.h"

namespace gw {
namespace {

Uint32 Start(Uint32 subsystem, const char* what) {
    if (SDL_InitSubSystem(subsystem) == 0) return subsystem;
    Log::Warning(std::string("No ") + what + ": " + SDL_GetError());
    return 0;
}

}  // namespace

SdlDevices::SdlDevices() {
    started_ |= Start(SDL_INIT_GAMECONTROLLER, "game controllers");
    started_ |= Start(SDL_INIT_SENSOR, "sensors");
    if (started_ & SDL_INIT_SENSOR) OpenAccelerometers();
}

SdlDevices::~SdlDevices() {
    // Devices are closed before the subsystems they belong to are quit.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    for (SDL_Sensor* sensor : sensors_) SDL_SensorClose(sensor);
    if (started_) SDL_QuitSubSystem(started_);
}

void SdlDevices::OpenAccelerometers() {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        if (SDL_Sensor* sensor = SDL_SensorOpen(i)) {
            sensors_.push_back(sensor);
            Log::Info(std::string("Accelerometer: ") + SDL_SensorGetName(sensor));
        }
    }
}

void SdlDevices::OnEvent(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // In an added event cdevice.which is a device index, while in a removed event it is the
        // instance id. pads_ is therefore keyed by the instance id, read from the opened pad.
        SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
        if (!pad) {
            Log::Warning(std::string("Game controller could not be opened: ") + SDL_GetError());
            return;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        if (pads_.contains(id)) {
            SDL_GameControllerClose(pad);  // announced twice; the first one holds it
            return;
        }
        pads_[id] = pad;
        const char* name = SDL_GameControllerName(pad);
        Log::Info(std::string("Game controller: ") + (name ? name : "unnamed"));
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        auto found = pads_.find(event.cdevice.which);
        if (found == pads_.end()) return;
        SDL_GameControllerClose(found->second);
        pads_.erase(found);
    }
}

}  // namespace gw
