#pragma once
// Limits shared by the orbit cameras.

namespace gw {

// The pitch limit of both orbit cameras: one turn is taken off an angle beyond ±360
// degrees, then the angle is held inside [min, max]. Only values past a whole turn are
// wrapped, so a camera tilted up by 10 degrees (read back as 350) meets the upper limit.
float ClampAngle(float angle, float min, float max);

// `value` held inside [min, max]; limits set the wrong way round give `max`, never
// undefined behaviour (std::clamp's precondition).
float ClampBetween(float value, float min, float max);

}  // namespace gw
