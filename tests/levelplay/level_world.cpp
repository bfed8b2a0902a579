/*
 * Builds the small parking level that the level tests play in and gives them short calls to drive
 * and read it. The constructor first installs a recording ad network, then writes two scenes into
 * the test's assets and loads the level. Park, LeaveCorner and Hit call the physics hooks of the
 * volumes and obstacles directly, so no vehicle has to be moved; the manager reacts in the frames
 * run afterwards. Objects are looked up by path at the time of the call, which keeps the helpers
 * valid after the scene is loaded again.
 */
#include "level_world.h"

#include <stdexcept>

#include "levelplay/collision_item.h"
#include "levelplay/parking_trigger.h"
#include "levelplay/trigger_front_back.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/sdk/ad_system.h"
#include "platform/ui/text.h"

namespace gw::test {
namespace {

// Fields name other objects by their path, so renaming or moving an object here means changing the
// manager's fields and the paths in the tests too. The vehicle has gravity off because there is no
// floor under it. The corners and ends of the place carry no colliders: physics cannot trigger
// them, only the helpers below do. The renderer of the place has a mesh but no material, which one
// manager test relies on.
constexpr const char* kLevelScene = R"({"objects": [
  {"name": "Ads", "components": [{"type": "AdsManager", "fields": {
      "IntersUnitId": "inter", "RewardUnitId": "reward"}}]},
  {"name": "Vehicle", "tag": "Player", "transform": {"position": [0, 0, -50]},
   "components": [{"type": "Rigidbody", "fields": {"useGravity": false}},
                  {"type": "BoxCollider"}],
   "children": [
     {"name": "Front", "tag": "Front", "components": [{"type": "BoxCollider"}]},
     {"name": "Back", "tag": "Back", "components": [{"type": "BoxCollider"}]}]},
  {"name": "Trailer", "tag": "Trailer", "transform": {"position": [0, 0, -60]},
   "components": [{"type": "BoxCollider"}]},
  {"name": "Stranger", "transform": {"position": [0, 0, -70]},
   "components": [{"type": "BoxCollider"}]},
  {"name": "Manager", "tag": "Manager", "components": [{"type": "ParkingManager", "fields": {
      "FinishMenu": "Canvas/FinishMenu", "TimerCountMen": "Canvas/Countdown",
      "Controller": "Canvas/Controller", "FailedMenu": "Canvas/FailedMenu",
      "CountDownText": "Canvas/Countdown/Digits", "CollistionCountText": "Canvas/Hits",
      "FinishScoreText": "Canvas/FinishMenu/Award", "Helper": "Canvas/Helper",
      "ParkRenderer": "Place",
      "AlarmSound": "Alarm", "star1": "Canvas/FinishMenu/Star1",
      "star2": "Canvas/FinishMenu/Star2", "star3": "Canvas/FinishMenu/Star3",
      "clipSucces": "clip:success", "clipLost": "clip:failure",
      "TimeDownMenu": "Canvas/Clock", "bestTime": "Canvas/FinishMenu/Best",
      "currentTime": "Canvas/FinishMenu/Current", "_text": "Canvas/Clock/Digits"}}]},
  {"name": "Alarm", "components": [{"type": "AudioSource", "fields": {"clip": "clip:alarm"}}]},
  {"name": "Place", "components": [{"type": "MeshRenderer", "fields": {"mesh": "plane"}}],
   "children": [
    {"name": "Corner1", "components": [{"type": "ParkingTrigger", "fields": {"tNum": 1, "tManager": "Manager"}}]},
    {"name": "Corner2", "components": [{"type": "ParkingTrigger", "fields": {"tNum": 2, "tManager": "Manager"}}]},
    {"name": "Corner3", "components": [{"type": "ParkingTrigger", "fields": {"tNum": 3, "tManager": "Manager"}}]},
    {"name": "Corner4", "components": [{"type": "ParkingTrigger", "fields": {"tNum": 4, "tManager": "Manager"}}]},
    {"name": "FrontEnd", "components": [{"type": "TriggerFrontBack", "fields": {"manager": "Manager", "triggerType": "Front"}}]},
    {"name": "BackEnd", "components": [{"type": "TriggerFrontBack", "fields": {"manager": "Manager", "triggerType": 1}}]}]},
  {"name": "Cone1", "components": [{"type": "CollisionItem"}]},
  {"name": "Cone2", "components": [{"type": "CollisionItem"}]},
  {"name": "Car", "components": [
     {"type": "CollisionItemCar", "fields": {"AlarmDelay": 0.5,
         "AlarmLights": ["Car/LeftLamp", "Car/RightLamp"]}},
     {"type": "AudioSource", "fields": {"clip": "clip:alarm", "loop": true}}],
   "children": [{"name": "LeftLamp", "components": [{"type": "Light"}]},
                {"name": "RightLamp", "components": [{"type": "Light"}]}]},
  {"name": "Canvas", "children": [
    {"name": "Countdown", "active": false, "children": [
      {"name": "Digits", "components": [{"type": "Text"}]}]},
    {"name": "Clock", "children": [{"name": "Digits", "components": [{"type": "Text"}]}]},
    {"name": "Hits", "components": [{"type": "Text"}]},
    {"name": "Controller"},
    {"name": "Helper", "active": false},
    {"name": "FailedMenu", "active": false, "children": [{"name": "NoAd", "active": false}]},
    {"name": "Buttons", "components": [{"type": "Success", "fields": {"noAdNotice": "Canvas/FailedMenu/NoAd"}}]},
    {"name": "FinishMenu", "active": false, "children": [
      {"name": "Award", "components": [{"type": "Text"}]},
      {"name": "Best", "components": [{"type": "Text"}]},
      {"name": "Current", "components": [{"type": "Text"}]},
      {"name": "Star1", "active": false}, {"name": "Star2", "active": false},
      {"name": "Star3", "active": false}]}]}]})";

}  // namespace

LevelWorld::LevelWorld() {
    auto network = std::make_unique<RecordingAdNetwork>();
    // The raw pointer is taken before the move, since the unique_ptr is empty after it. The ad
    // system owns the network from then on, and tests only look at it through ads.
    ads = network.get();
    world.engine.system<AdSystem>()->Use(std::move(network));
    // Both scene files must be written before LoadLevel asks for the first of them.
    world.assets.Write("scenes/insaat.json", kLevelScene);
    world.assets.Write("scenes/giris.json", R"({"objects": [{"name": "Menu"}]})");
    LoadLevel();
}

void LevelWorld::LoadLevel() {
    // A refused scene throws with the engine's reason, so a typing error in the scene text shows
    // up as itself and not as a missing object later on.
    if (!world.engine.scenes().LoadNow("insaat")) {
        throw std::runtime_error("level scene refused: " + world.engine.scenes().lastError());
    }
}

// The manager is looked up on each call because loading the scene again replaces it. A reference
// kept by a test is good only until the next load.
ParkingManager& LevelWorld::manager() {
    auto* found = world.Object("Manager").GetComponent<ParkingManager>();
    if (!found) throw std::runtime_error("the level has no parking manager");
    return *found;
}

Collider& LevelWorld::ColliderOf(const std::string& path) {
    auto* collider = world.Object(path).GetComponent<Collider>();
    if (!collider) throw std::runtime_error(path + " has no collider");
    return *collider;
}

// Each hook is called once, and the manager's flags then stay set however many frames run, until
// LeaveCorner clears one. The corners take the vehicle's body collider through the stay hook; the
// two ends take the Front and Back child colliders through the enter hook.
void LevelWorld::Park() {
    for (const char* corner :
         {"Place/Corner1", "Place/Corner2", "Place/Corner3", "Place/Corner4"}) {
        world.Object(corner).GetComponent<ParkingTrigger>()->OnTriggerStay(ColliderOf("Vehicle"));
    }
    world.Object("Place/FrontEnd")
        .GetComponent<TriggerFrontBack>()
        ->OnTriggerEnter(ColliderOf("Vehicle/Front"));
    world.Object("Place/BackEnd")
        .GetComponent<TriggerFrontBack>()
        ->OnTriggerEnter(ColliderOf("Vehicle/Back"));
}

// One corner is enough to break the parked state. The other five volumes still report the vehicle,
// and a later Park sets the missing one again.
void LevelWorld::LeaveCorner() {
    world.Object("Place/Corner1")
        .GetComponent<ParkingTrigger>()
        ->OnTriggerExit(ColliderOf("Vehicle"));
}

void LevelWorld::Hit(const std::string& obstacle) {
    // Only the collider and the object of the vehicle are filled in; contact details keep their
    // defaults.
    Collision collision;
    collision.collider = &ColliderOf("Vehicle");
    collision.gameObject = &world.Object("Vehicle");
    world.Object(obstacle).GetComponent<CollisionItem>()->OnCollisionEnter(collision);
}

// The label is read whether or not it is shown, so tests can check the countdown digits while
// their panel is hidden.
std::string LevelWorld::TextOf(const std::string& path) {
    auto* label = world.Object(path).GetComponent<Text>();
    if (!label) throw std::runtime_error(path + " has no text");
    return label->text;
}

bool LevelWorld::PlayerFrozen() {
    // A kinematic body is no longer moved by forces, and that is what counts as frozen here. The
    // scene leaves the flag at its default, so a true value comes from the level's end.
    return world.Object("Vehicle").GetComponent<Rigidbody>()->isKinematic;
}

}  // namespace gw::test
