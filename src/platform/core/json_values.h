#pragma once
// Reading the plain value kinds of scene files. Every reader throws LoadError with a short
// description of what was expected, which the loader prefixes with file, object and field.

#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/color.h"

namespace gw {

using Json = nlohmann::json;

int ReadInt(const Json& j);
float ReadFloat(const Json& j);
bool ReadBool(const Json& j);
std::string ReadString(const Json& j);
glm::vec2 ReadVec2(const Json& j);
glm::vec3 ReadVec3(const Json& j);
glm::vec4 ReadVec4(const Json& j);
// [r, g, b], [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
Color ReadColor(const Json& j);

// A value for an error message: its JSON text, cut after a few dozen characters ("…"), so a
// huge or deeply nested value costs no more to quote than a small one.
std::string JsonPrefix(const Json& j);

Json WriteVec(glm::vec2 v);
Json WriteVec(glm::vec3 v);
Json WriteVec(glm::vec4 v);
Json WriteColor(const Color& c);

}  // namespace gw
