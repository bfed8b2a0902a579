#pragma once
// A hydraulic ram drawn as two halves, a cylinder and its rod, each hung on the part it is
// pinned to. Aiming turns the first half's +Z at the second and then the second's at the
// first, each keeping its own up direction as the roll hint, so the halves stay in line
// whatever the arm does.
//
// The result depends only on the local poses between the two halves and their nearest
// common ancestor: the machine driving or turning around them changes nothing. So the aim
// is worked out in that ancestor's axes, and a pair remembers those poses and skips the
// work while none of them has changed. A half that carries the other is aimed every time.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace gw {

class Transform;

class PistonPair {
  public:
    // Aims the two halves at each other; a pair with a missing half is skipped.
    void Aim(Transform* first, Transform* second);

  private:
    struct Link {
        const Transform* node;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    bool Unchanged(const Transform& first, const Transform& second) const;
    bool PathUnchanged(const Transform& from, size_t begin, size_t end) const;
    void Remember(const Transform& first, const Transform& second, const Transform* ancestor);

    // The first half's path to the common ancestor, then the second's.
    std::vector<Link> links_;
    size_t secondBegin_ = 0;
    const Transform* ancestor_ = nullptr;
    bool remembered_ = false;
};

}  // namespace gw
