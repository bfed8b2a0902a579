/*
 * Keeps the sources until Get is first called, then holds either the built program or the fact
 * that it failed, so later calls return without compiling.
 */
#include "platform/render/shader_on_first_use.h"

#include <utility>

#include "platform/log/log.h"

namespace gw {

ShaderOnFirstUse::ShaderOnFirstUse(std::string name, std::string vertexSource,
                                   std::string fragmentSource)
    : name_(std::move(name)),
      vertexSource_(std::move(vertexSource)),
      fragmentSource_(std::move(fragmentSource)) {}

ShaderProgram* ShaderOnFirstUse::Get() {
    if (program_) return &*program_;
    if (failed_) return nullptr;
    std::string error;
    program_ = ShaderProgram::Build(name_, vertexSource_, fragmentSource_, error);
    if (!program_) {
        // Without this, a broken shader would be compiled and logged again at every call.
        failed_ = true;
        Log::Error("Renderer: " + error + "; what it draws is left out");
        return nullptr;
    }
    return &*program_;
}

}  // namespace gw
