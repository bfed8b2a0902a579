#pragma once
// A program compiled when it is first drawn with. Passes that most runs never draw (debug
// outlines, the picture under a depth-only camera) then cost neither start-up time nor the
// driver's memory for a compiled program.

#include <optional>
#include <string>

#include "platform/render/shader_program.h"

namespace gw {

class ShaderOnFirstUse {
  public:
    ShaderOnFirstUse(std::string name, std::string vertexSource, std::string fragmentSource);

    // The program, or null when it does not build (logged once, with the compiler's words).
    ShaderProgram* Get();

  private:
    std::string name_;
    std::string vertexSource_;
    std::string fragmentSource_;
    std::optional<ShaderProgram> program_;
    bool failed_ = false;
};

}  // namespace gw
