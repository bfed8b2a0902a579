/*
 * Compiles a vertex and a fragment stage, links them and sets the uniforms of the result by name.
 * Errors travel in one string: Compile writes the stage and the driver's log, and Build puts the
 * shader's name in front. Each Set finds its uniform through Location and writes to the program
 * currently in use, so Use has to be called before it.
 */
#include "platform/render/shader_program.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace gw {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed character, so that a reported length of 0 still gives a valid, empty C
    // string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = (stage == GL_VERTEX_SHADER ? "vertex stage: " : "fragment stage: ") +
                InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::optional<ShaderProgram> ShaderProgram::Build(std::string_view name,
                                                  const std::string& vertexSource,
                                                  const std::string& fragmentSource,
                                                  std::string& error) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    // Skipped after a failed vertex stage, so `error` keeps that stage's log and a fragment of 0
    // stands for either failure.
    GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
    if (!fragment) {
        if (vertex) glDeleteShader(vertex);
        error = "shader \"" + std::string(name) + "\", " + error;
        return std::nullopt;
    }
    ShaderProgram result;
    // The program is handed over together with its deleter, which is why the return after a failed
    // link does not delete it.
    result.program_ = GlName(glCreateProgram(), [](GLuint n) { glDeleteProgram(n); });
    GLuint program = result.program_.get();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // While attached, the shaders are only marked for deletion and go when the program does, so
    // both outcomes of the link are covered here.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "shader \"" + std::string(name) + "\" does not link: " + InfoLog(program, true);
        return std::nullopt;
    }
    return result;
}

// A name the linked program does not use gives -1, which is remembered like any other location. GL
// ignores writes to -1, so setting a uniform that the compiler dropped has no effect.
GLint ShaderProgram::Location(const char* uniform) {
    auto found = locations_.find(std::string_view(uniform));
    if (found != locations_.end()) return found->second;
    GLint location = glGetUniformLocation(program_.get(), uniform);
    locations_.emplace(uniform, location);
    return location;
}

void ShaderProgram::Set(const char* uniform, int value) {
    glUniform1i(Location(uniform), value);
}
void ShaderProgram::Set(const char* uniform, float value) {
    glUniform1f(Location(uniform), value);
}
void ShaderProgram::Set(const char* uniform, glm::vec2 value) {
    glUniform2fv(Location(uniform), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, glm::vec3 value) {
    glUniform3fv(Location(uniform), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, glm::vec4 value) {
    glUniform4fv(Location(uniform), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, const glm::mat3& value) {
    // GL_FALSE because glm stores matrices column by column, as GL expects them.
    glUniformMatrix3fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, const glm::mat4& value) {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace gw
