#pragma once

#include <string>
#include <variant>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"

namespace gw {

// The one argument a public operation may take.
enum class ArgKind { None, Int, Float, Bool, String, Object };
using OpArg = std::variant<std::monostate, int, float, bool, std::string, Handle<GameObject>>;

const char* ArgKindName(ArgKind kind);

}  // namespace gw
