#pragma once
// What the world keeps for each body and collider (private to the physics module).

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/physics/bullet_math.h"
#include "platform/physics/collision_filter.h"
#include "platform/physics/drive_model.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/wheel_vehicle.h"

namespace gw {

// Bullet's pools are made and touched whole at start: 4096 manifolds and algorithms are
// megabytes that a parking yard never fills. Past these, Bullet takes more from the heap.
inline btDefaultCollisionConstructionInfo SmallCollisionPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

// Bullet's world, with three passes of its step kept to what can move. Stock Bullet damps
// and predicts every body each step, sleeping ones included, and looks through every object
// (static ones too) for kinematic bodies and for the awake ones whose bounds it refreshes.
// A sleeping body has no velocity and its predicted pose is read by nothing until it wakes,
// when it is predicted again; static objects never wake; kinematic bodies are all among the
// non-static ones. So the step gives the same poses while costing nothing for what sleeps
// or stands.
class RestingWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void addCollisionObject(btCollisionObject* object, int group, int mask) override {
        btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
        if (!object->isStaticObject() && !btRigidBody::upcast(object)) carried_.push_back(object);
    }
    void removeCollisionObject(btCollisionObject* object) override {
        std::erase(carried_, object);
        btDiscreteDynamicsWorld::removeCollisionObject(object);
    }
    // The awake objects' bounds, in the world's own order as Bullet visits them.
    void updateAabbs() override {
        if (m_forceUpdateAllAabbs) return btDiscreteDynamicsWorld::updateAabbs();
        awake_.clear();
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            if (m_nonStaticRigidBodies[i]->isActive()) awake_.push_back(m_nonStaticRigidBodies[i]);
        }
        for (btCollisionObject* object : carried_) {
            if (object->isActive()) awake_.push_back(object);
        }
        std::sort(awake_.begin(), awake_.end(), [](const auto* a, const auto* b) {
            return a->getWorldArrayIndex() < b->getWorldArrayIndex();
        });
        for (btCollisionObject* object : awake_) updateSingleAabb(object);
    }

  protected:
    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }
    void saveKinematicState(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) {
                body->saveKinematicState(timeStep);
            }
        }
    }

  private:
    std::vector<btCollisionObject*> carried_;  // objects of their own that are not static
    std::vector<btCollisionObject*> awake_;
};

// Bullet's dispatcher, counting the pairs its narrow phase tests: those with something awake
// on one side.
class CountingDispatcher : public btCollisionDispatcher {
  public:
    using btCollisionDispatcher::btCollisionDispatcher;

    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override {
        const bool needed = btCollisionDispatcher::needsCollision(body0, body1);
        tested_ += needed;
        return needed;
    }
    int TakeTested() { return std::exchange(tested_, 0); }

  private:
    int tested_ = 0;
};

// Members in construction order; the world goes first when they are destroyed.
struct PhysicsWorld::Bullet {
    CollisionFilter filter;
    btDefaultCollisionConfiguration configuration{SmallCollisionPools()};
    CountingDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    RestingWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

struct PhysicsWorld::Body {
    BodyDesc desc;
    bool enabled = true;
    bool inWorld = false;
    bool readAsleep = false;       // its owner's motion was last read while it slept
    glm::vec3 centerOfMass{0.0f};  // in the body's frame, as built
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
    CollisionOwner owner;              // knows the body's id
    std::vector<PhysicsId> colliders;  // attached ones, solid and trigger, in the order added
    btVector3 force{0, 0, 0};          // queued for the next step
    DriveInput input;
    VehicleTuning tuning;
    std::unique_ptr<WheelVehicle> vehicle;

    // The body's own frame: Bullet moves the centre of mass.
    btTransform Frame() const { return rigid->getWorldTransform() * Translation(-centerOfMass); }
    btTransform CenterFrame(const Pose& pose) const {
        return ToBullet(pose) * Translation(centerOfMass);
    }
    bool kinematic() const { return desc.isKinematic; }
};

struct PhysicsWorld::Collider {
    PhysicsId id = kNoPhysicsId;
    ColliderDesc desc;
    PhysicsId body = kNoPhysicsId;
    Pose pose;
    bool enabled = true;
    std::unique_ptr<btCollisionShape> shape;
    // Static colliders and triggers are objects of their own; a body's solid colliders are
    // children of its compound and have none.
    std::unique_ptr<btCollisionObject> object;
    bool objectInWorld = false;
    CollisionOwner owner;

    bool partOfCompound() const { return body != kNoPhysicsId && !desc.isTrigger; }
};

}  // namespace gw
