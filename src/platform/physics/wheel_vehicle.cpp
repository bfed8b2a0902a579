#include "platform/physics/wheel_vehicle.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btIDebugDraw.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_math.h"
#include "platform/physics/collision_filter.h"

namespace gw {
namespace {

// Below this speed slips are measured against it, so a machine at rest reads no slip from
// the tiny motions of settling.
constexpr btScalar kSlipSpeedFloor = 1.0f;
// Sideways tyre forces act this much of the way up from the centre of mass to the ground:
// less roll than a real machine has, so a tight turn never tips it.
constexpr btScalar kRollInfluence = 0.3f;

// Bullet's axes for the wheels: the ray goes down, the axle points to -X, so the wheel's
// forward (up x axle) is +Z and its right +X.
const btVector3 kWheelDown(0, -1, 0);
const btVector3 kWheelAxle(-1, 0, 0);

class SolidRayCallback : public btCollisionWorld::ClosestRayResultCallback {
  public:
    SolidRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject& chassis)
        : ClosestRayResultCallback(from, to), chassis_(chassis) {
        // Bullet's default ray test against a convex shape is approximate: on a wide box it
        // misses the surface by millimetres that change every step, and the springs shake.
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != &chassis_ && (proxy->m_collisionFilterGroup & kSolidGroups);
    }

    // Bullet reports the closest hit last; for a compound its child index rides along.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& ray, bool normalInWorld) override {
        childIndex = ray.m_localShapeInfo ? ray.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(ray, normalInWorld);
    }

    int childIndex = -1;

  private:
    const btCollisionObject& chassis_;
};

// The slab test of a ray against a box in the box's own frame: exact, like the convex cast,
// at a fraction of its cost. False when the ray misses, or starts inside (left to Bullet).
bool RayHitsBox(const btVector3& from, const btVector3& to, const btTransform& pose,
                const btVector3& half, btScalar& fraction, btVector3& normal, bool& inside) {
    const btTransform toLocal = pose.inverse();
    const btVector3 a = toLocal(from);
    const btVector3 d = toLocal(to) - a;
    btScalar enter = 0, leave = 1;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < SIMD_EPSILON) {
            if (a[i] < -half[i] || a[i] > half[i]) return false;
            continue;
        }
        btScalar near = (-half[i] - a[i]) / d[i], far = (half[i] - a[i]) / d[i];
        btScalar face = -1;  // moving up the axis, the ray enters through the lower face
        if (near > far) {
            std::swap(near, far);
            face = 1;
        }
        if (near > enter) {
            enter = near;
            axis = i;
            side = face;
        }
        leave = std::min(leave, far);
        if (enter > leave) return false;
    }
    inside = axis < 0;
    if (inside) return false;
    btVector3 local(0, 0, 0);
    local[axis] = side;
    fraction = enter;
    normal = pose.getBasis() * local;
    return true;
}

// Walks the broadphase along one wheel ray; boxes, most of a site, get the slab test and
// every other shape Bullet's own exact test.
class WheelRayWalk : public btBroadphaseRayCallback {
  public:
    WheelRayWalk(const btVector3& from, const btVector3& to, SolidRayCallback& result)
        : from_(from), to_(to), result_(result) {
        fromPose_.setIdentity();
        fromPose_.setOrigin(from);
        toPose_.setIdentity();
        toPose_.setOrigin(to);
        btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0 ? BT_LARGE_FLOAT : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (result_.m_closestHitFraction == 0) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result_.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            const auto* box = static_cast<const btBoxShape*>(shape);
            btScalar fraction = 1;
            btVector3 normal;
            bool inside = false;
            if (RayHitsBox(from_, to_, object->getWorldTransform(), box->getHalfExtentsWithMargin(),
                           fraction, normal, inside)) {
                if (fraction < result_.m_closestHitFraction) {
                    btCollisionWorld::LocalRayResult hit(object, nullptr, normal, fraction);
                    result_.addSingleResult(hit, true);
                }
                return true;
            }
            if (!inside) return true;
        }
        btCollisionWorld::rayTestSingle(fromPose_, toPose_, object, shape,
                                        object->getWorldTransform(), result_);
        return true;
    }

  private:
    btVector3 from_, to_;
    btTransform fromPose_, toPose_;
    SolidRayCallback& result_;
};

// The mean z of an axle's wheels.
struct AxleMiddle {
    float sum = 0.0f;
    int count = 0;
    void Add(float z) {
        sum += z;
        ++count;
    }
    float Middle() const { return count ? sum / static_cast<float>(count) : 0.0f; }
};

// Bullet leaves a new wheel's contact state unset until its first ray: it starts hanging at
// its rest length, touching nothing.
void HangFree(btWheelInfo& info) {
    btWheelInfo::RaycastInfo& ray = info.m_raycastInfo;
    ray.m_contactNormalWS = -kWheelDown;
    ray.m_contactPointWS.setZero();
    ray.m_suspensionLength = info.getSuspensionRestLength();
    ray.m_isInContact = false;
    ray.m_groundObject = nullptr;
    info.m_suspensionRelativeVelocity = 0;
    info.m_clippedInvContactDotSuspension = 1;
    info.m_wheelsSuspensionForce = 0;
    info.m_skidInfo = 1;
}

// The part of an impulse the tyre can carry, as a share of what it may carry at most.
btScalar Share(btScalar impulse, btScalar most) {
    return most > 0 ? impulse / most : 0;
}

}  // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to,
                              btVehicleRaycasterResult& result) {
    SolidRayCallback ray(from, to, chassis_);
    WheelRayWalk walk(from, to, ray);
    world_.getBroadphase()->rayTest(from, to, walk);
    if (!ray.hasHit()) {
        hits_.push_back(kNoPhysicsId);
        return nullptr;
    }
    const CollisionOwner* owner = OwnerOf(ray.m_collisionObject);
    hits_.push_back(owner ? owner->ColliderAt(ray.childIndex) : kNoPhysicsId);
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

PhysicsId WheelRaycaster::HitCollider(size_t ray) const {
    return ray < hits_.size() ? hits_[ray] : kNoPhysicsId;
}

WheelVehicle::WheelVehicle(std::unique_ptr<WheelRaycaster> raycaster, btRigidBody& chassis,
                           std::vector<VehicleWheel> wheels)
    : btRaycastVehicle(btVehicleTuning(), &chassis, raycaster.get()),
      raycaster_(std::move(raycaster)),
      wheels_(std::move(wheels)) {}

std::unique_ptr<WheelVehicle> WheelVehicle::Create(btRigidBody& chassis, btCollisionWorld& world,
                                                   glm::vec3 centerOfMass, float mass,
                                                   std::vector<VehicleWheel> wheels) {
    auto raycaster = std::make_unique<WheelRaycaster>(world, chassis);
    std::unique_ptr<WheelVehicle> vehicle(
        new WheelVehicle(std::move(raycaster), chassis, std::move(wheels)));
    vehicle->setCoordinateSystem(0, 1, 2);
    const btVehicleTuning tuning;
    for (const VehicleWheel& wheel : vehicle->wheels_) {
        const WheelDesc& desc = wheel.desc;
        btWheelInfo& info =
            vehicle->addWheel(ToBullet(desc.position - centerOfMass), kWheelDown, kWheelAxle,
                              desc.suspensionDistance, desc.radius, tuning, desc.steered);
        // Bullet's springs are per unit of chassis mass.
        info.m_suspensionStiffness = desc.spring / mass;
        info.m_wheelsDampingCompression = desc.damper / mass;
        info.m_wheelsDampingRelaxation = desc.damper / mass;
        info.m_maxSuspensionTravelCm = desc.suspensionDistance * 100.0f;
        info.m_maxSuspensionForce = BT_LARGE_FLOAT;
        info.m_rotation = wheel.rotation;
        HangFree(info);
    }
    for (int i = 0; i < vehicle->getNumWheels(); ++i) vehicle->updateWheelTransform(i, false);
    return vehicle;
}

void WheelVehicle::Drive(const DriveInput& input, const VehicleTuning& tuning, btScalar step) {
    int driven = 0;
    AxleMiddle steeredAxle, fixedAxle;
    for (const VehicleWheel& wheel : wheels_) {
        driven += wheel.desc.driven ? 1 : 0;
        (wheel.desc.steered ? steeredAxle : fixedAxle).Add(wheel.desc.position.z);
    }
    const float pivot = fixedAxle.Middle();
    const float wheelbase = steeredAxle.Middle() - pivot;
    const float speed = ForwardSpeedOf(*getRigidBody());
    axleAngle_ =
        SteerTowards(axleAngle_, AxleSteerAngle(input.steering, tuning, wheelbase, speed), step);
    for (size_t i = 0; i < wheels_.size(); ++i) {
        VehicleWheel& wheel = wheels_[i];
        wheel.command = CommandFor(wheel.desc, input, tuning, speed, driven);
        if (wheel.desc.steered) {
            const glm::vec2 place(wheel.desc.position.x, wheel.desc.position.z - pivot);
            wheel.command.steerAngle = AckermannAngle(axleAngle_, place, wheelbase);
        }
        setSteeringValue(wheel.command.steerAngle, static_cast<int>(i));
    }
}

void WheelVehicle::Update(btScalar step) {
    raycaster_->Restart();
    for (VehicleWheel& wheel : wheels_) wheel.hit = {};
    if (getRigidBody()->isKinematicObject()) {
        // Nothing pushes a kinematic chassis; the wheels only look for the ground.
        for (int i = 0; i < getNumWheels(); ++i) rayCast(m_wheelInfo[i]);
    } else {
        updateVehicle(step);
    }
    for (int i = 0; i < getNumWheels(); ++i) {
        btWheelInfo& info = m_wheelInfo[i];
        VehicleWheel& wheel = wheels_[i];
        if (wheel.command.locked) {
            info.m_rotation = wheel.rotation;
            info.m_deltaRotation = 0;
        }
        wheel.spin = (info.m_rotation - wheel.rotation) / step;
        wheel.rotation = info.m_rotation;
        if (info.m_raycastInfo.m_isInContact) {
            wheel.hit.collider = raycaster_->HitCollider(static_cast<size_t>(i));
            wheel.hit.point = ToGlm(info.m_raycastInfo.m_contactPointWS);
            wheel.hit.normal = ToGlm(info.m_raycastInfo.m_contactNormalWS);
        }
    }
}

void WheelVehicle::FollowChassis() {
    for (int i = 0; i < getNumWheels(); ++i) updateWheelTransform(i, false);
}

void WheelVehicle::updateFriction(btScalar step) {
    btRigidBody& chassis = *getRigidBody();
    struct Push {
        btVector3 forward{0, 0, 0}, side{0, 0, 0}, arm{0, 0, 0};
        btScalar along = 0, across = 0;
    };
    std::vector<Push> pushes(wheels_.size());
    auto loadOf = [](const btWheelInfo& info) {
        return info.m_raycastInfo.m_isInContact
                   ? std::min(info.m_wheelsSuspensionForce, info.m_maxSuspensionForce)
                   : btScalar(0);
    };
    int grounded = 0;
    for (int i = 0; i < m_wheelInfo.size(); ++i) grounded += loadOf(m_wheelInfo[i]) > 0 ? 1 : 0;
    if (grounded == 0) return;

    for (size_t i = 0; i < wheels_.size(); ++i) {
        const btWheelInfo& info = m_wheelInfo[static_cast<int>(i)];
        const VehicleWheel& wheel = wheels_[i];
        const btScalar load = loadOf(info);
        if (load <= 0) continue;
        const btVector3& normal = info.m_raycastInfo.m_contactNormalWS;
        const btVector3& point = info.m_raycastInfo.m_contactPointWS;
        btVector3 side = getWheelTransformWS(static_cast<int>(i)).getBasis().getColumn(0);
        side -= normal * side.dot(normal);
        if (side.length2() < SIMD_EPSILON) continue;
        side.normalize();
        Push& push = pushes[i];
        push.side = side;
        push.forward = side.cross(normal);
        push.arm = point - chassis.getCenterOfMassPosition();

        // The impulses that would stop the contact sliding, shared by the wheels on the
        // ground; rolling and braking hold back only up to their force.
        const btVector3 velocity = chassis.getVelocityInLocalPoint(push.arm);
        const btScalar along = velocity.dot(push.forward);
        const btScalar across = velocity.dot(side);
        const btScalar stopAlong =
            -along / chassis.computeImpulseDenominator(point, push.forward) / grounded;
        const btScalar stopAcross =
            -across / chassis.computeImpulseDenominator(point, side) / grounded;
        const WheelCommand& command = wheel.command;
        const btScalar hold = (command.brakeForce + command.resistance * load) * step;
        push.along = command.driveForce * step + std::clamp(stopAlong, -hold, hold);
        push.across = stopAcross;

        // Together the two must stay inside the tyre's friction ellipse.
        const btScalar mostAlong = wheel.desc.forwardGrip * load * step;
        const btScalar mostAcross = wheel.desc.sidewaysGrip * load * step;
        if (mostAlong <= 0) push.along = 0;
        if (mostAcross <= 0) push.across = 0;
        const btScalar used =
            btSqrt(Share(push.along, mostAlong) * Share(push.along, mostAlong) +
                   Share(push.across, mostAcross) * Share(push.across, mostAcross));
        if (used > 1) {
            push.along /= used;
            push.across /= used;
        }

        const btScalar slipSpeed = std::max(std::abs(along), kSlipSpeedFloor);
        wheels_[i].hit.forwardSlip = command.locked ? static_cast<float>(-along / slipSpeed) : 0.0f;
        wheels_[i].hit.sidewaysSlip = static_cast<float>(std::atan2(across, slipSpeed));
    }

    const btVector3 up = chassis.getCenterOfMassTransform().getBasis().getColumn(1);
    for (const Push& push : pushes) {
        if (push.along != 0) chassis.applyImpulse(push.forward * push.along, push.arm);
        if (push.across != 0) {
            const btVector3 sideArm = push.arm - up * (up.dot(push.arm) * (1 - kRollInfluence));
            chassis.applyImpulse(push.side * push.across, sideArm);
        }
    }
}

void WheelVehicle::MoveCenterOfMass(glm::vec3 centerOfMass) {
    for (size_t i = 0; i < wheels_.size(); ++i) {
        m_wheelInfo[static_cast<int>(i)].m_chassisConnectionPointCS =
            ToBullet(wheels_[i].desc.position - centerOfMass);
    }
}

std::vector<VehicleWheel> WheelVehicle::Wheels() const {
    return wheels_;
}

int WheelVehicle::IndexOf(PhysicsId wheel) const {
    for (size_t i = 0; i < wheels_.size(); ++i) {
        if (wheels_[i].id == wheel) return static_cast<int>(i);
    }
    return -1;
}

const VehicleWheel* WheelVehicle::Find(PhysicsId wheel) const {
    const int index = IndexOf(wheel);
    return index < 0 ? nullptr : &wheels_[index];
}

Pose WheelVehicle::WheelPose(PhysicsId wheel) const {
    const int index = IndexOf(wheel);
    return index < 0 ? Pose{} : ToPose(getWheelTransformWS(index));
}

void WheelVehicle::DrawWheels(btIDebugDraw& draw, const btVector3& color) const {
    for (int i = 0; i < getNumWheels(); ++i) {
        const btTransform& wheel = getWheelTransformWS(i);
        const btMatrix3x3& axes = wheel.getBasis();
        const btVector3& centre = wheel.getOrigin();
        const btScalar radius = m_wheelInfo[i].m_wheelsRadius;
        draw.drawArc(centre, axes.getColumn(0), axes.getColumn(2), radius, radius, 0, SIMD_2_PI,
                     color, false);
        draw.drawLine(centre, centre + axes.getColumn(1) * radius, color);
    }
}

float ForwardSpeedOf(const btRigidBody& body) {
    return body.getLinearVelocity().dot(body.getCenterOfMassTransform().getBasis().getColumn(2));
}

}  // namespace gw
