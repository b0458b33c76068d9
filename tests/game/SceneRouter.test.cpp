// The router's tables: each dish's chain of views, the vegetable cycle and
// the class table every route and chain names.
#include "app/SceneRouter.h"
#include "app/GameState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SceneRouterTest, ChainsAndTheVegetableCycle) {
    resetGameState();
    std::string next;
    float fade = 0;
    ASSERT_TRUE(SceneRouter::handOver("VadaPav_View_3", &next, &fade));
    EXPECT_EQ(next, "VadaPav_View_4");
    EXPECT_FLOAT_EQ(fade, 0.5f);
    ASSERT_TRUE(SceneRouter::handOver("PaniPuriView_5", &next, &fade));
    EXPECT_FLOAT_EQ(fade, 7.0f);
    EXPECT_FALSE(SceneRouter::handOver("VadaPav_View_4", &next, &fade));
    std::vector<std::string> visits;
    for (int i = 0; i < 5; ++i) {
        SceneRouter::handOver("BhelPuriView_1", &next, &fade);
        visits.push_back(next + ":" + std::to_string(WHichBhel_VegCutting));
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
    for (int code = 0; code <= 6; ++code) {
        EXPECT_TRUE(known(SceneRouter::classForRoute(code))) << code;
    }
    for (const auto& h : SceneRouter::chains()) {
        EXPECT_TRUE(known(h.from) && known(h.to)) << h.from;
    }
    EXPECT_EQ(SceneRouter::classForRoute(7), nullptr);
}

}  // namespace
