#pragma once
// A linked GLSL program with its uniform locations looked up once by name.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/gl_object.h"

namespace gw {

class ShaderProgram {
  public:
    // Null with the compiler's log in `error` when a stage does not compile or link.
    static std::optional<ShaderProgram> Build(std::string_view name,
                                              const std::string& vertexSource,
                                              const std::string& fragmentSource,
                                              std::string& error);

    void Use() const { glUseProgram(program_.get()); }
    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, glm::vec2 value);
    void Set(const char* uniform, glm::vec3 value);
    void Set(const char* uniform, glm::vec4 value);
    void Set(const char* uniform, const glm::mat3& value);
    void Set(const char* uniform, const glm::mat4& value);

  private:
    GLint Location(const char* uniform);

    // Looked up by the name as given, without building a string each time.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    GlName program_;
    std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> locations_;
};

}  // namespace gw
