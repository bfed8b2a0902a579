#pragma once
// The engine's built-in sounds, synthesised at start-up so no sound file ships:
//   "horn0".."horn3"  four truck horns (two-tone, deep air horn, short beep, musical)
//   "airbrake"        a hiss burst          "hydraulic"  pump hum, loop
//   "door"            latch and thud        "alarm"      car alarm, loop
//   "success", "failure", "buy", "error"    short interface cues
//   "box"             a dull thud           "engine"     diesel idle, loop
//   "ambient"         construction-site bed (distant rumble, clanks, birds), loop
//   and the machine and place sounds of work_clips.h
// Loops repeat without a seam and start and end near zero.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/clip.h"

namespace gw {

std::vector<std::shared_ptr<AudioClip>> SynthesiseStandardClips();
// The names above, and one clip made alone (null for another name): a run makes only the
// clips its scenes use.
const std::vector<std::string>& StandardClipNames();
std::shared_ptr<AudioClip> SynthesiseStandardClip(std::string_view name);

}  // namespace gw
