#pragma once
// The scene's linear picture as the image passes read it: a plain texture, or the
// multisampled one itself, so that no pass has to resolve it into a copy first. Each such
// pass is built in both forms where pictures may be multisampled, so the plain one pays
// nothing for the other.
//
//   program.Build("composite", kBody, true, error);   // kBody calls ScenePixel(uv, samples)
//   ShaderProgram& p = program.Use(picture);     // in use, picture bound

#include <optional>
#include <string>
#include <string_view>

#include "platform/render/gl_object.h"
#include "platform/render/shader_program.h"

namespace gw {

struct ScenePicture {
    GLuint texture = 0;  // GL_TEXTURE_2D, or GL_TEXTURE_2D_MULTISAMPLE when samples > 0
    int samples = 0;
};

// A full-screen program whose fragment body reads the picture with ScenePixel(uv, most):
// the picture at uv; multisampled, the mean of at most `most` of the pixel's samples (the
// pixel under uv, not filtered between pixels). The picture is on texture unit 0.
// The fragment source of a full-screen program whose `fragmentBody` reads a plain picture
// with ScenePixel, for programs made on first use: the picture goes on unit 0, where the
// sampler reads unless told otherwise.
std::string PlainPictureFragmentSource(const char* fragmentBody);

class ScenePictureProgram {
  public:
    // `multisampled`: also the form that reads multisampled pictures.
    bool Build(std::string_view name, const char* fragmentBody, bool multisampled,
               std::string& error);
    // The form that reads `picture`, in use, with the picture bound; unit 0 is active. A
    // multisampled picture needs a program built with `multisampled`.
    ShaderProgram& Use(const ScenePicture& picture);

  private:
    std::optional<ShaderProgram> plain_;
    std::optional<ShaderProgram> multisampled_;
};

}  // namespace gw
