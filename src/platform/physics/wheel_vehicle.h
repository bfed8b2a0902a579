#pragma once
// A body on suspended wheels: Bullet's raycast vehicle with our own rays and tyre model.
//
// The rays stand only on solid colliders, never on triggers or the vehicle's own chassis, and
// remember which collider each wheel touched. The tyre model replaces Bullet's friction so
// that a wheel has separate forward and sideways grip, a hand brake that locks it, and slip
// values for skid marks.

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <memory>
#include <vector>

#include "platform/physics/drive_model.h"
#include "platform/physics/physics_types.h"

class btCollisionWorld;
class btIDebugDraw;

namespace gw {

struct VehicleWheel {
    PhysicsId id = kNoPhysicsId;
    WheelDesc desc;
    float rotation = 0.0f;  // radians rolled, kept when the vehicle is rebuilt
    float spin = 0.0f;      // radians per second over the last step
    WheelCommand command;
    WheelHit hit;
};

class WheelRaycaster : public btVehicleRaycaster {
  public:
    WheelRaycaster(btCollisionWorld& world, const btCollisionObject& chassis)
        : world_(world), chassis_(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override;

    // Rays are counted from here on: the vehicle casts one a wheel, in wheel order.
    void Restart() { hits_.clear(); }
    PhysicsId HitCollider(size_t ray) const;

  private:
    btCollisionWorld& world_;
    const btCollisionObject& chassis_;
    std::vector<PhysicsId> hits_;
};

class WheelVehicle : public btRaycastVehicle {
  public:
    // Wheel positions and `centerOfMass` are in the chassis's body frame; `mass` is the
    // chassis mass that carries the springs.
    static std::unique_ptr<WheelVehicle> Create(btRigidBody& chassis, btCollisionWorld& world,
                                                glm::vec3 centerOfMass, float mass,
                                                std::vector<VehicleWheel> wheels);

    // Turns the driver's input into this step's wheel commands.
    void Drive(const DriveInput& input, const VehicleTuning& tuning, btScalar step);
    // Casts the rays and pushes the chassis with springs and tyres. Called before the step
    // moves the bodies (not as Bullet's action after it), so the pushes and gravity meet in
    // the same step and a machine at rest reads no velocity.
    void Update(btScalar step);
    // Puts the wheels back under the chassis once the step has moved it.
    void FollowChassis();

    void updateFriction(btScalar step) override;

    // The chassis's centre of mass moved in its body frame: the wheels stay where they are.
    void MoveCenterOfMass(glm::vec3 centerOfMass);
    // The wheels with their current rotation, to build the vehicle anew.
    std::vector<VehicleWheel> Wheels() const;
    const VehicleWheel* Find(PhysicsId wheel) const;
    // Each wheel as a circle with one spoke, so its steering and rolling show.
    void DrawWheels(btIDebugDraw& draw, const btVector3& color) const;
    Pose WheelPose(PhysicsId wheel) const;

  private:
    WheelVehicle(std::unique_ptr<WheelRaycaster> raycaster, btRigidBody& chassis,
                 std::vector<VehicleWheel> wheels);
    int IndexOf(PhysicsId wheel) const;

    std::unique_ptr<WheelRaycaster> raycaster_;
    std::vector<VehicleWheel> wheels_;  // parallel to m_wheelInfo
    float axleAngle_ = 0.0f;            // steering at the middle of the steered axle
};

// Speed along the body's +Z axis.
float ForwardSpeedOf(const btRigidBody& body);

}  // namespace gw
