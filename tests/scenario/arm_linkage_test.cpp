// The shipped backhoe's rams and link bars in the poses a player works it in: each pair's
// two halves, aimed at each other, reach each other (no gap), and neither half sticks out
// past the other's pin by more than that half's own cap behind its pin. The LINK joint
// carries the ends of the bucket's ram and bars, so turning it moves them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "shipped_world.h"

namespace gw::test {
namespace {

constexpr const char* kArm = "Backhoe/Model/RearArm/";
constexpr const char* kDipper = "Backhoe/Model/RearArm/Carriage/Boom/Dipper/";
constexpr const char* kExtension = "Backhoe/Model/RearArm/Carriage/Boom/Dipper/Extension/";

struct Pair {
    const char* name;
    std::string first, second;
};

std::vector<Pair> Pairs() {
    const std::string arm = kArm, dipper = kDipper, ext = kExtension;
    return {{"ram C", arm + "CylLegL", arm + "LegL/Rod"},
            {"ram D", arm + "CylLegR", arm + "LegR/Rod"},
            {"ram B", dipper + "CylB", ext + "Link/RodB"},
            {"bar D", ext + "Link/BarD", ext + "Bucket/PinD"},
            {"bar C", ext + "Link/BarC", ext + "Bucket/PinC"}};
}

// How far a half's tube reaches from its pin towards the other half, and how far it stands
// behind its pin: the tube lies along the half's own forward axis.
struct Reach {
    float ahead, behind;
};
Reach ReachOf(ShippedWorld& world, const std::string& half) {
    const Transform& tube = world.Object(half + "/Tube").transform();
    const float middle = tube.localPosition().z, half_length = tube.localScale().y / 2;
    return {middle + half_length, half_length - middle};
}

struct Pose {
    const char* name;
    std::vector<std::pair<std::vector<KeyCode>, double>> holds;
};

TEST(ArmLinkageTest, RamsAndLinkBarsMeetWithoutGapsInCommonPoses) {
    using K = KeyCode;
    const Pose poses[] = {
        {"folded", {}},
        {"legs down", {{{K::Alpha5, K::E}, 1.2}}},
        {"dipper extended", {{{K::Alpha0, K::E}, 2}}},
        {"bucket curled, link in", {{{K::Alpha9, K::E}, 4}, {{K::G, K::E}, 2}}},
        {"bucket open, link out", {{{K::Alpha9, K::Q}, 4}, {{K::G, K::Q}, 2}}},
        {"digging reach",
         {{{K::Alpha0, K::E}, 2},
          {{K::Alpha9, K::E}, 2},
          {{K::G, K::Q}, 2},
          {{K::Alpha8, K::E}, 2}}},
        {"curled and extended",
         {{{K::Alpha0, K::E}, 2}, {{K::Alpha9, K::E}, 4}, {{K::G, K::E}, 2}}},
    };
    for (const Pose& pose : poses) {
        SCOPED_TRACE(pose.name);
        ShippedWorld world;
        nlohmann::json yard = {
            {"objects",
             {{{"name", "Ground"},
               {"transform", {{"position", {0, -0.5, 0}}, {"scale", {200, 1, 200}}}},
               {"components", {{{"type", "BoxCollider"}}}}},
              {{"prefab", "vehicles/backhoe"}, {"transform", {{"position", {0, 0.05, 0}}}}}}}};
        ASSERT_TRUE(world.engine.scenes().LoadDocument("yard", yard));
        world.StepSeconds(0.5);
        for (const auto& [keys, seconds] : pose.holds) {
            for (KeyCode k : keys) world.Key(k, true);
            world.StepSeconds(seconds);
            for (KeyCode k : keys) world.Key(k, false);
            world.StepFrames(1);
        }
        for (const Pair& pair : Pairs()) {
            SCOPED_TRACE(pair.name);
            const float apart = glm::distance(world.Object(pair.first).transform().position(),
                                              world.Object(pair.second).transform().position());
            const Reach first = ReachOf(world, pair.first), second = ReachOf(world, pair.second);
            EXPECT_GE(first.ahead + second.ahead, apart) << "a gap between the halves";
            EXPECT_LE(first.ahead, apart + second.behind + 1e-3f) << "the first sticks out";
            EXPECT_LE(second.ahead, apart + first.behind + 1e-3f) << "the second sticks out";
        }
    }
}

// Turning the link swings the ends of the bucket's ram and bars with it, seen from the
// dipper's extension that carries the link.
TEST(ArmLinkageTest, TheLinkCarriesTheBucketRamAndBarEnds) {
    ShippedWorld world;
    ASSERT_TRUE(world.engine.scenes().LoadDocument(
        "yard", nlohmann::json{{"objects", {{{"prefab", "vehicles/backhoe"}}}}}));
    world.StepFrames(2);
    const std::string ext = kExtension;
    const char* ends[] = {"Link/RodB", "Link/BarD", "Link/BarC"};
    auto onExtension = [&](const char* end) {
        const Transform& frame = world.Object(ext.substr(0, ext.size() - 1)).transform();
        return glm::inverse(frame.rotation()) *
               (world.Object(ext + end).transform().position() - frame.position());
    };
    std::vector<glm::vec3> before;
    for (const char* end : ends) before.push_back(onExtension(end));
    world.Key(KeyCode::G, true);
    world.Key(KeyCode::E, true);
    world.StepSeconds(0.5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(glm::distance(onExtension(ends[i]), before[i]), 0.05f) << ends[i];
    }
}

}  // namespace
}  // namespace gw::test
