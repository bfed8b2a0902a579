#pragma once
// What the machine's sounds read of its motion: the controller of the machine an object
// belongs to, and how fast the machine goes as a share of its top speed.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/physics/vehicle_controller.h"

namespace gw {

inline VehicleController* MachineControllerOf(const Component& part) {
    return part.gameObject().GetComponentInParent<VehicleController>();
}

// A machine sound's own looping source (on its object) and its machine's controller.
struct MachineSoundRefs {
    Handle<AudioSource> source;
    Handle<VehicleController> vehicle;

    void FindFor(const Component& part) {
        source = part.GetComponent<AudioSource>();
        vehicle = MachineControllerOf(part);
    }
};

inline float SpeedShare(const VehicleController& vehicle) {
    return vehicle.topSpeed > 0
               ? std::clamp(std::abs(vehicle.speed()) / vehicle.topSpeed, 0.0f, 1.0f)
               : 0.0f;
}

// How many puffs an emitter lets out for `amount` more of what it counts (seconds, metres),
// at `rate` puffs a unit; the fraction left over is kept in `carry` for the next frame. A
// frame never owes more than a pool could hold.
inline int PuffsDue(float& carry, float amount, float rate) {
    constexpr float kMostPuffs = 256;
    carry = std::min(carry + std::max(amount * rate, 0.0f), kMostPuffs);
    const int due = static_cast<int>(carry);
    carry -= static_cast<float>(due);
    return due;
}

// -1 .. 1 from a small linear congruential step: the scatter of an emitter's puffs, the same
// in every run.
inline float Scatter(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

// Moves `current` toward `target` as a first-order lag of `rate` per second, so a sound
// follows the engine without jumping when a pedal is pressed.
inline float Approach(float current, float target, float rate, float dt) {
    return current + (target - current) * std::clamp(rate * dt, 0.0f, 1.0f);
}

}  // namespace gw
