#pragma once
// What the world keeps for each body and collider (private to the physics module).

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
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
    // Bullet's islands, worked out over the bodies that can take part in one that is awake:
    // the awake ones, and those asleep with a pair that joins islands, a pair with something
    // awake, or a joint. A body asleep beside nothing but static things is an island of its
    // own that stays asleep, which Bullet's pass would only confirm. Members are numbered in
    // the world's order and joined in Bullet's order, so the awake islands, their order and
    // what they hold are Bullet's own.
    void calculateSimulationIslands() override {
        members_.clear();
        joins_.clear();
        const auto take = [this](const btCollisionObject* object) {
            if (!object->isStaticOrKinematicObject())
                members_.push_back(const_cast<btCollisionObject*>(object));
        };
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject()) {
                Stand(*body);
            } else if (body->getActivationState() != ISLAND_SLEEPING) {
                members_.push_back(body);
            }
        }
        for (btCollisionObject* object : carried_) Stand(*object);
        btOverlappingPairCache& pairs = *getPairCache();
        for (int i = 0; i < pairs.getNumOverlappingPairs(); ++i) {
            const btBroadphasePair& pair = pairs.getOverlappingPairArrayPtr()[i];
            const auto* object0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
            const auto* object1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
            if (object0->mergesSimulationIslands() && object1->mergesSimulationIslands()) {
                take(object0);
                take(object1);
                joins_.emplace_back(object0, object1);
            } else if (object0->getActivationState() != ISLAND_SLEEPING) {
                take(object1);
            } else if (object1->getActivationState() != ISLAND_SLEEPING) {
                take(object0);
            }
        }
        const auto joined = [](const btCollisionObject* object0, const btCollisionObject* object1) {
            return !object0->isStaticOrKinematicObject() && !object1->isStaticOrKinematicObject();
        };
        for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
            const btPersistentManifold& manifold = *m_predictiveManifolds[i];
            take(manifold.getBody0());
            take(manifold.getBody1());
            if (joined(manifold.getBody0(), manifold.getBody1()))
                joins_.emplace_back(manifold.getBody0(), manifold.getBody1());
        }
        for (int i = 0; i < m_constraints.size(); ++i) {
            const btTypedConstraint& constraint = *m_constraints[i];
            take(&constraint.getRigidBodyA());
            take(&constraint.getRigidBodyB());
            if (constraint.isEnabled() &&
                joined(&constraint.getRigidBodyA(), &constraint.getRigidBodyB()))
                joins_.emplace_back(&constraint.getRigidBodyA(), &constraint.getRigidBodyB());
        }
        std::sort(members_.begin(), members_.end(), [](const auto* a, const auto* b) {
            return a->getWorldArrayIndex() < b->getWorldArrayIndex();
        });
        members_.erase(std::unique(members_.begin(), members_.end()), members_.end());

        btUnionFind& islands = getSimulationIslandManager()->getUnionFind();
        islands.reset(static_cast<int>(members_.size()));
        for (size_t i = 0; i < members_.size(); ++i) {
            members_[i]->setIslandTag(static_cast<int>(i));
            members_[i]->setCompanionId(-1);
            members_[i]->setHitFraction(1);
        }
        for (const auto& [object0, object1] : joins_)
            islands.unite(object0->getIslandTag(), object1->getIslandTag());
        for (size_t i = 0; i < members_.size(); ++i) {
            const int index = static_cast<int>(i);
            members_[i]->setIslandTag(islands.find(index));
            islands.getElement(index).m_sz = members_[i]->getWorldArrayIndex();
        }
    }

    // The awake bodies are listed here and the list serves the predictive contacts right
    // after: nothing between the two passes wakes a body or sends one to sleep.
    void predictUnconstraintMotion(btScalar timeStep) override {
        ListMoving();
        for (btRigidBody* body : moving_) {
            if (body->isStaticOrKinematicObject()) continue;
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }
    // Bullet's passes over the awake bodies only: a sleeping body has no motion, and its hit
    // fraction, which these passes set back to 1, has been 1 since it was last awake.
    void createPredictiveContacts(btScalar timeStep) override {
        releasePredictiveContacts();
        if (!moving_.empty())
            createPredictiveContactsInternal(moving_.data(), static_cast<int>(moving_.size()),
                                             timeStep);
    }
    void integrateTransforms(btScalar timeStep) override {
        if (m_applySpeculativeContactRestitution)
            return btDiscreteDynamicsWorld::integrateTransforms(timeStep);
        ListMoving();  // the islands woke some and sent others to sleep
        if (!moving_.empty())
            integrateTransformsInternal(moving_.data(), static_cast<int>(moving_.size()), timeStep);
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
    // The awake bodies, in Bullet's order of its bodies.
    void ListMoving() {
        moving_.clear();
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            if (m_nonStaticRigidBodies[i]->isActive()) moving_.push_back(m_nonStaticRigidBodies[i]);
        }
    }
    // Kinematic things join no island, as Bullet marks them every step.
    static void Stand(btCollisionObject& object) {
        object.setHitFraction(1);
        object.setIslandTag(-1);
        object.setCompanionId(-2);
    }

    std::vector<btCollisionObject*> carried_;  // objects of their own that are not static
    std::vector<btCollisionObject*> awake_;
    std::vector<btRigidBody*> moving_;
    std::vector<btCollisionObject*> members_;  // of this step's islands
    std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> joins_;
};

// Bullet's dispatcher, counting the pairs its narrow phase tests: those with something awake
// on one side. It walks the pairs as Bullet's hashed pair cache does, in the same order, but
// passes over a pair with both sides asleep or standing at once, where Bullet would call the
// near callback only for it to find there is nothing to do.
class CountingDispatcher : public btCollisionDispatcher {
  public:
    using btCollisionDispatcher::btCollisionDispatcher;

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override {
        if (info.m_deterministicOverlappingPairs ||
            !dynamic_cast<btHashedOverlappingPairCache*>(pairCache)) {
            return btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, info, dispatcher);
        }
        btBroadphasePairArray& pairs = pairCache->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            btBroadphasePair& pair = pairs[i];
            const auto* object0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
            const auto* object1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
            if (!object0->isActive() && !object1->isActive()) continue;
            (*getNearCallback())(pair, *this, info);
        }
    }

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
