// The router's tables: each dish's chain of views, the vegetable cycle and
// the class table every route and chain names.
#include "app/SceneRouter.h"
#include "app/GameState.h"
#include "shared/Dishes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SceneRouterTest, ChainsAndTheVegetableCycle) {
    resetGameState();
    const auto vadaPav = SceneRouter::handOver("VadaPav_View_3");
    ASSERT_TRUE(vadaPav);
    EXPECT_EQ(vadaPav->className, "VadaPav_View_4");
    EXPECT_FLOAT_EQ(vadaPav->fadeSeconds, 0.5f);
    const auto paniPuri = SceneRouter::handOver("PaniPuriView_5");
    ASSERT_TRUE(paniPuri);
    EXPECT_FLOAT_EQ(paniPuri->fadeSeconds, 7.0f);
    EXPECT_FALSE(SceneRouter::handOver("VadaPav_View_4"));
    std::vector<std::string> visits;
    for (int i = 0; i < 5; ++i) {
        const auto next = SceneRouter::handOver("BhelPuriView_1");
        ASSERT_TRUE(next);
        visits.push_back(next->className + ":" + std::to_string(WHichBhel_VegCutting));
    }
    EXPECT_EQ(visits, (std::vector<std::string>{"BhelPuriView_1:2", "BhelPuriView_1:3", "BhelPuriView_1:4",
                                                "BhelPuriView_2:1", "BhelPuriView_1:2"}));
    // Every class a route or a chain names is in the class table.
    auto known = [](const std::string& n) {
        for (const auto& e : SceneRouter::classes()) {
            if (n == e.className)
                return true;
        }
        return false;
    };
    const int routes = dishes::kFirstRoute + dishes::kCount;
    for (int code = 0; code < routes; ++code) {
        EXPECT_TRUE(known(SceneRouter::classForRoute(code))) << code;
    }
    for (const auto& h : SceneRouter::chains()) {
        EXPECT_TRUE(known(h.from) && known(h.to)) << h.from;
    }
    EXPECT_EQ(SceneRouter::classForRoute(routes), nullptr);
    EXPECT_EQ(SceneRouter::classForRoute(-1), nullptr);
}

// Each dish's row: its route opens its first view, which leads its folder's
// list of views, its chain names only its own views, and only the last has
// no next dish.
TEST(SceneRouterTest, EveryDishRowRoutesToItsFirstViewAndOnlyTheLastHasNoNext) {
    for (const DishRow& dish : dishes::kAll) {
        EXPECT_STREQ(SceneRouter::classForRoute(dish.routeCode), dish.firstView);
        const DishViews& own = dish.views();
        ASSERT_FALSE(own.views.empty()) << dish.firstView;
        EXPECT_STREQ(own.views.front().className, dish.firstView);
        auto isOwn = [&own](const char* name) {
            for (const auto& v : own.views) {
                if (std::string(name) == v.className)
                    return true;
            }
            return false;
        };
        for (const auto& h : own.chain) {
            EXPECT_TRUE(isOwn(h.from) && isOwn(h.to)) << h.from << " > " << h.to;
        }
        EXPECT_EQ(dishes::byListIndex(dish.listIndex), &dish);
        EXPECT_EQ(dishes::isLast(dish.routeCode), &dish == &dishes::kAll[dishes::kCount - 1])
            << dish.firstView;
    }
    EXPECT_FALSE(dishes::isLast(0));
    EXPECT_FALSE(dishes::isLast(1));
}

}  // namespace
