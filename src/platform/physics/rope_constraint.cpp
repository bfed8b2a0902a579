#include "platform/physics/rope_constraint.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace gw {
namespace {

// Within this of its length the rope counts as taut, so a body hanging at rest keeps its
// row from step to step instead of dropping through and being caught again.
constexpr btScalar kTautBand = 0.005f;

}  // namespace

RopeConstraint::RopeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                               const btTransform& frameB)
    : btTypedConstraint(D6_SPRING_2_CONSTRAINT_TYPE, a, b) {
    setFrames(frameA, frameB);
}

void RopeConstraint::setFrames(const btTransform& frameA, const btTransform& frameB) {
    pivotA_ = frameA.getOrigin();
    pivotB_ = frameB.getOrigin();
}

btVector3 RopeConstraint::PointA() const {
    return m_rbA.getCenterOfMassTransform() * pivotA_;
}

btVector3 RopeConstraint::PointB() const {
    return m_rbB.getCenterOfMassTransform() * pivotB_;
}

void RopeConstraint::getInfo1(btConstraintInfo1* info) {
    const btScalar apart = (PointA() - PointB()).length();
    const bool taut = apart > SIMD_EPSILON && apart >= length_ - kTautBand;
    info->m_numConstraintRows = taut ? 1 : 0;
    info->nub = taut ? 0 : 1;
}

void RopeConstraint::getInfo2(btConstraintInfo2* info) {
    const btVector3 a = PointA();
    const btVector3 b = PointB();
    const btScalar apart = (a - b).length();
    if (apart <= SIMD_EPSILON) return;
    // From the top towards the hanging point: moving A along it stretches the rope.
    const btVector3 along = (a - b) / apart;
    const btVector3 leverA = a - m_rbA.getCenterOfMassPosition();
    const btVector3 leverB = b - m_rbB.getCenterOfMassPosition();
    const btVector3 angularA = leverA.cross(along);
    const btVector3 angularB = leverB.cross(along);
    for (int i = 0; i < 3; ++i) {
        info->m_J1linearAxis[i] = along[i];
        info->m_J1angularAxis[i] = angularA[i];
        if (info->m_J2linearAxis) info->m_J2linearAxis[i] = -along[i];
        if (info->m_J2angularAxis) info->m_J2angularAxis[i] = -angularB[i];
    }
    info->m_constraintError[0] = info->fps * info->erp * (length_ - apart);
    // A rope pulls; it never pushes the two apart.
    info->m_lowerLimit[0] = -SIMD_INFINITY;
    info->m_upperLimit[0] = 0;
}

}  // namespace gw
