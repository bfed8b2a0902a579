/*
 * Writes physics callbacks down as text lines in the order they arrive, and builds scene JSON for
 * tests by joining strings. The callbacks append to `heard`, collisions also to `collisions`, and
 * Sequence and Count only read the lines. GroundJson and MachineJson each return one bare object;
 * joined with commas, they go through Scene to become a complete scene file.
 */
#include "touch_probe.h"

#include <algorithm>

#include "platform/core/registry.h"
#include "platform/physics/collider.h"

namespace gw::test {
namespace {

// Sequence and Count compare this text alone, so two objects with the same name and tag cannot be
// told apart.
std::string Named(const std::string& callback, const GameObject& other) {
    return callback + " " + other.name + "#" + other.tag();
}

// std::to_string writes six decimals, so 1.05 becomes 1.050000 and anything finer is rounded away.
std::string Vec(glm::vec3 v) {
    return std::string("[") + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " +
           std::to_string(v.z) + "]";
}

}  // namespace

void TouchProbe::OnTriggerEnter(Collider& other) {
    heard.push_back(Named("TriggerEnter", other.gameObject()));
    // Calling an empty std::function throws, so the hook runs only when a test has set one.
    if (onTriggerEnter) onTriggerEnter(other);
}
void TouchProbe::OnTriggerStay(Collider& other) {
    heard.push_back(Named("TriggerStay", other.gameObject()));
}
void TouchProbe::OnTriggerExit(Collider& other) {
    heard.push_back(Named("TriggerExit", other.gameObject()));
}
void TouchProbe::OnCollisionEnter(const Collision& collision) {
    heard.push_back(Named("CollisionEnter", *collision.gameObject));
    // The argument is copied because the reference is only borrowed for the callback. The copy's
    // `gameObject` pointer is still good only while that object lives.
    collisions.push_back(collision);
}
void TouchProbe::OnCollisionExit(const Collision& collision) {
    heard.push_back(Named("CollisionExit", *collision.gameObject));
    collisions.push_back(collision);
}

std::vector<std::string> TouchProbe::Sequence() const {
    std::vector<std::string> folded;
    for (const std::string& line : heard) {
        // Only neighbouring repeats fold: Enter, Stay, Stay, Exit gives three lines, but stays of
        // two objects that alternate are all kept.
        if (folded.empty() || folded.back() != line) folded.push_back(line);
    }
    return folded;
}

int TouchProbe::Count(const std::string& line) const {
    return static_cast<int>(std::count(heard.begin(), heard.end(), line));
}

GW_REGISTER_COMPONENT(TouchProbe) {}

std::string GroundJson(const std::string& tag) {
    // The tag goes in unescaped, so it must not contain a quote.
    return R"({"name": "Ground", "tag": ")" + tag + R"(", "transform": {"position": [0, -0.5, 0]},
      "components": [{"type": "BoxCollider", "fields": {"size": [200, 1, 200]}}]})";
}

std::string MachineJson(glm::vec3 position, const std::string& extra) {
    std::string wheels;
    const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (int i = 0; i < 4; ++i) {
        // Odd indices are on the right and the first two in front: i = 2, WheelRL, lands at
        // (-1.05, 0.9, -1.7) and does not steer.
        const glm::vec3 at(i % 2 ? 1.05f : -1.05f, 0.9f, i < 2 ? 1.7f : -1.7f);
        const std::string name = names[i];
        // Each wheel starts with a comma because it follows the "Back" child. The model path
        // begins at "Machine", so renaming that object means changing the path too.
        wheels += R"(, {"name": ")" + name + R"(", "transform": {"position": )" + Vec(at) +
                  R"(}, "components": [{"type": "WheelCollider", "fields": {
              "radius": 0.6, "suspensionDistance": 0.3, "spring": 60000, "damper": 6700,
              "motor": true, "steer": )" +
                  (i < 2 ? "true" : "false") + R"(, "wheelModel": "Machine/)" + name +
                  R"(/Model"}}], "children": [{"name": "Model"}]})";
    }
    // The chassis box ends at z = 2.5 and the 0.3 m deep "Front" box, centred at 2.65, begins
    // there, so they meet without overlapping. "Back" mirrors this.
    return R"({"name": "Machine", "tag": "Player", "transform": {"position": )" + Vec(position) +
           R"(}, "components": [
        {"type": "Rigidbody", "fields": {"mass": 3000, "centerOfMass": [0, 0.7, 0]}},
        {"type": "BoxCollider", "fields": {"center": [0, 1.6, 0], "size": [2.4, 2, 5]}},
        {"type": "VehicleController", "fields": {"enginePower": 9000, "topSpeed": 8,
                                                 "brakePower": 20000}})" +
           extra + R"(],
      "children": [
        {"name": "Front", "tag": "Front", "transform": {"position": [0, 1, 2.65]},
         "components": [{"type": "BoxCollider", "fields": {"size": [2.2, 0.5, 0.3]}}]},
        {"name": "Back", "tag": "Back", "transform": {"position": [0, 1, -2.65]},
         "components": [{"type": "BoxCollider", "fields": {"size": [2.2, 0.5, 0.3]}}]})" +
           wheels + "]}";
}

std::string Scene(const std::string& objects) {
    return R"({"objects": [)" + objects + "]}";
}

}  // namespace gw::test
