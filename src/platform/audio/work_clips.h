#pragma once
// The sounds of a machine at work and of the places it works in, synthesised like the
// standard clips (their names are listed there):
//   "engine_start"   starter whine and the first firings     "reverse_beep"  back-up alarm, loop
//   "tyres_gravel"   tyres crunching on gravel, loop
//   "hit_plastic"    a cone knocked over   "hit_steel"  a barrier struck   "hit_car"  a car dented
//   "ambient_menu"   wind and birds over a quiet yard, loop
//   "ambient_garage" a workshop's room tone, hum and far-off tools, loop

#include <memory>

#include "platform/audio/clip.h"

namespace gw {

std::shared_ptr<AudioClip> EngineStart();
std::shared_ptr<AudioClip> ReverseBeep();
std::shared_ptr<AudioClip> TyresOnGravel();
std::shared_ptr<AudioClip> HitPlastic();
std::shared_ptr<AudioClip> HitSteel();
std::shared_ptr<AudioClip> HitCar();
std::shared_ptr<AudioClip> QuietYardAmbience();
std::shared_ptr<AudioClip> WorkshopAmbience();

}  // namespace gw
