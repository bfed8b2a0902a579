// The game's economy as the shipped scenes set it (docs/economy.md): a player who wins every
// level with three stars, buying nothing else, can buy the second machine after about a
// third of the levels and everything the garage sells by the last level, without an ad; a
// rewarded ad after each level gets there sooner. Fewer stars pay less.

#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <vector>

#include "garage/t_money.h"
#include "garage/t_shop.h"
#include "garage/upgrade_system.h"
#include "garage/vehicle_select.h"
#include "shipped_world.h"

namespace gw::test {
namespace {

int Sum(const std::vector<int>& prices) {
    return std::accumulate(prices.begin(), prices.end(), 0);
}

struct Economy {
    int startingCoins = 0;
    std::vector<int> threeStarAwards;  // in level order
    std::vector<int> machines;         // the price of each machine
    int partsOfOneMachine = 0;         // every accessory of a machine
    int upgradesOfOneMachine = 0;      // every level of its three upgrades
};

// The levels won in order, each with three stars and `adCoins` more, before the balance
// first reaches `cost`; none when the game ends before.
std::optional<int> LevelsFor(const Economy& economy, int cost, int adCoins = 0) {
    int coins = economy.startingCoins;
    int levels = 0;
    while (coins < cost) {
        if (levels == static_cast<int>(economy.threeStarAwards.size())) return std::nullopt;
        coins += economy.threeStarAwards[levels++] + adCoins;
    }
    return levels;
}

Economy ShippedEconomy() {
    Economy economy;
    for (const LevelAward& award : ShippedAwards()) {
        economy.threeStarAwards.push_back(award.threeStars);
    }
    ShippedWorld world;
    world.Load("giris");  // a first start writes the starting balance
    economy.startingCoins = world.prefs.GetInt("Coins");
    world.Load("Garage");
    economy.machines = world.Object("Showroom").GetComponent<VehicleSelect>()->Values;
    T_Shop& shop = *world.Object("AccessoryShop").GetComponent<T_Shop>();
    for (ItemType kind :
         {ItemType::Ring, ItemType::Horn, ItemType::Guard, ItemType::Roof, ItemType::Exhaust}) {
        economy.partsOfOneMachine += Sum(shop.PricesOf(kind));
    }
    const UpgradeSystem& upgrades = *world.Object("Upgrades").GetComponent<UpgradeSystem>();
    economy.upgradesOfOneMachine =
        Sum(upgrades.enginePrice) + Sum(upgrades.speedPrice) + Sum(upgrades.brakePrice);
    return economy;
}

class EconomyTest : public ::testing::Test {
  protected:
    int Everything() const {
        return Sum(economy.machines) +
               static_cast<int>(economy.machines.size()) *
                   (economy.partsOfOneMachine + economy.upgradesOfOneMachine);
    }
    int levelCount() const { return static_cast<int>(economy.threeStarAwards.size()); }

    const Economy economy = ShippedEconomy();
};

TEST_F(EconomyTest, TheSecondMachineTakesAboutAThirdOfTheLevels) {
    ASSERT_GE(economy.machines.size(), 2u);
    const std::optional<int> levels = LevelsFor(economy, economy.machines[1]);
    ASSERT_TRUE(levels.has_value());
    const double share = static_cast<double>(*levels) / levelCount();
    EXPECT_GE(share, 0.25) << *levels << " of " << levelCount() << " levels";
    EXPECT_LE(share, 0.42) << *levels << " of " << levelCount() << " levels";
}

TEST_F(EconomyTest, EverythingTheGarageSellsIsBoughtByTheLastLevelWithoutAnAd) {
    const std::optional<int> levels = LevelsFor(economy, Everything());
    ASSERT_TRUE(levels.has_value()) << Everything() << " coins are more than the game pays";
    EXPECT_LE(*levels, levelCount());
}

TEST_F(EconomyTest, ARewardedAdAfterEachLevelIsAShortcut) {
    for (const int cost : {economy.machines[1], Everything()}) {
        SCOPED_TRACE(cost);
        const std::optional<int> without = LevelsFor(economy, cost);
        const std::optional<int> with = LevelsFor(economy, cost, T_Money::kOfferCoins);
        ASSERT_TRUE(without && with);
        EXPECT_LE(*with, *without - 3) << "at least three levels sooner";
    }
}

TEST_F(EconomyTest, EveryHitCostsCoinsAndLaterMachinesCostMore) {
    const std::vector<LevelAward> awards = ShippedAwards();
    for (std::size_t level = 0; level < awards.size(); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_GT(awards[level].threeStars, awards[level].twoStars);
        EXPECT_GT(awards[level].twoStars, awards[level].oneStar);
        EXPECT_GE(awards[level].oneStar, awards[level].noStar);
        EXPECT_GE(awards[level].noStar, 0);
    }
    for (std::size_t machine = 1; machine < economy.machines.size(); ++machine) {
        EXPECT_GT(economy.machines[machine], economy.machines[machine - 1]) << machine;
    }
}

}  // namespace
}  // namespace gw::test
