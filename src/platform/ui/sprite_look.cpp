/*
 * Builds a SpriteLook by starting from the defaults and overwriting them entry by entry. ReadEntry
 * catches the LoadError of a bad entry, so its default stays and the remaining entries are still
 * read.
 */
#include "platform/ui/sprite_look.h"

#include <algorithm>

#include "platform/core/json_values.h"
#include "platform/core/load_error.h"

namespace gw {
namespace {

void Note(std::string* problem, const std::string& what) {
    // The first problem wins. A string that already holds text is left alone, so pass an empty
    // one.
    if (problem && problem->empty()) *problem = what;
}

// A missing key is not a problem. The reader must assign to the look only after its checks, or a
// refused value would stay.
template <class Read>
void ReadEntry(const Json& description, const char* key, std::string* problem, Read read) {
    if (!description.contains(key)) return;
    try {
        read(description[key]);
    } catch (const LoadError& e) {
        Note(problem, std::string("\"") + key + "\": " + e.what());
    }
}

}  // namespace

SpriteLook ReadSpriteLook(const Sprite& sprite, std::string* problem) {
    SpriteLook look;
    const Json& description = sprite.spec;
    if (!description.is_object()) {
        Note(problem, "a sprite is one object");
        return look;
    }
    ReadEntry(description, "shape", problem, [&](const Json& j) {
        const std::string name = ReadString(j);
        auto it = std::find_if(kSpriteShapeNames.begin(), kSpriteShapeNames.end(),
                               [&](const auto& entry) { return name == entry.first; });
        if (it == kSpriteShapeNames.end()) throw LoadError("unknown shape " + JsonPrefix(j));
        look.shape = it->second;
    });
    ReadEntry(description, "color", problem, [&](const Json& j) { look.color = ReadColor(j); });
    ReadEntry(description, "aspect", problem, [&](const Json& j) {
        const float aspect = ReadFloat(j);
        // Written as a negation so that NaN is refused too.
        if (!(aspect > 0.0f)) throw LoadError("must be above 0");
        look.aspect = aspect;
    });
    // An out-of-range radius is clamped, not reported: 3 becomes 1.
    ReadEntry(description, "radius", problem,
              [&](const Json& j) { look.radius = std::clamp(ReadFloat(j), 0.0f, 1.0f); });
    return look;
}

}  // namespace gw
