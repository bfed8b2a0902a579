#pragma once
// A rope between two bodies as Bullet sees it: the two points (each a frame's origin, about
// its body's centre of mass) come at most `length` apart. While they are closer the rope is
// slack and holds nothing; once taut it only pulls, along the line between them, so the
// hanging body swings about the top as a pendulum and turns freely about its own point.
//
// One row worked out from where the points stand at each step: unlike a six-axis joint's
// line fixed in one body, whose lever is the distance from that body's centre to its own
// frame, the pull acts where the rope really runs, so a long rope holds as well as a short.

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

namespace gw {

class RopeConstraint : public btTypedConstraint {
  public:
    RopeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                   const btTransform& frameB);

    void setFrames(const btTransform& frameA, const btTransform& frameB);
    void setLength(btScalar length) { length_ = length; }
    btScalar length() const { return length_; }

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

  private:
    // The two points in the world, as the bodies stand now.
    btVector3 PointA() const;
    btVector3 PointB() const;

    btVector3 pivotA_, pivotB_;  // about each body's centre of mass
    btScalar length_ = 1;
};

}  // namespace gw
