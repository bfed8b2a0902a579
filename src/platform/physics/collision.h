#pragma once
// What a contact callback receives: the other collider, its object (with its tag), where
// the two touch and how fast they met.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace gw {

class Collider;
class GameObject;

struct ContactPointInfo {
    glm::vec3 point{0};
    glm::vec3 normal{0, 1, 0};  // pointing from the other collider toward this one
};

struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    std::vector<ContactPointInfo> contacts;
    glm::vec3 relativeVelocity{0};
    const std::string& tag() const;
};

}  // namespace gw
