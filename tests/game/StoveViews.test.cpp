// The steam and bubbles of every lit stove: started once by the lighting,
// shown after the flame, looping, and part of the view they go with.
#include "app/GameState.h"
#include "app/SceneRouter.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;
using testing_support::GameFixture;

namespace {

struct Stove {
    const char* view;
    std::optional<Vec2> oilFrom;  // the oil bottle's drag, when the oil comes first
    Vec2 oilTo;
    double oilAt, oilDrag, untilLighter;      // seconds
    Vec2 lighterHome, lights;                 // where the lighter meets the flame
    const char* hot = "Common_OilInPan.png";  // what simmers
};

void PrintTo(const Stove& s, std::ostream* os) {
    *os << s.view;
}

const Stove kStoves[] = {
    {"VadaPav_View_3", Vec2{737, 306}, {250, 400}, 0.6, 0.5, 1.55, {773, 242}, {560, 250}},
    {"SamosaView_3", Vec2{737, 306}, {250, 400}, 0.6, 0.5, 1.55, {773, 242}, {560, 250}},
    {"SamosaView_5", Vec2{737, 306}, {250, 400}, 0.6, 0.2, 1.6, {773, 242}, {560, 250}},
    {"PaniPuriView_3", Vec2{737, 306}, {250, 400}, 0.75, 0.3, 4.05, {736, 285}, {560, 250}},
    {"BhelPuriView_2", std::nullopt, {}, 0, 0, 1.4, {736, 285}, {450, 250}, "Common_Water.png"},
};

void walk(Node& n, const std::function<void(Node&)>& fn) {
    fn(n);
    for (const auto& c : n.getChildren()) {
        walk(*c, fn);
    }
}

struct StoveViewTest : ::testing::TestWithParam<Stove>, GameFixture {
    Layer* view = nullptr;
    void SetUp() override {
        show(SceneRouter::sceneFor(GetParam().view));
        view = layer<Layer>();
        ASSERT_NE(view, nullptr);
    }
    // The looping systems of the steam and the bubbles in the view.
    std::vector<ParticleSystem*> simmering() const {
        std::vector<ParticleSystem*> found;
        walk(*view, [&](Node& n) {
            auto* ps = dynamic_cast<ParticleSystem*>(&n);
            const std::string tex = ps && ps->getTexture() ? ps->getTexture()->name() : "";
            if (ps && ps->getDuration() < 0 &&
                (tex == "particle_steam.png" || tex == "particle_bubble.png")) {
                found.push_back(ps);
            }
        });
        return found;
    }
    // The lighter brought over the flame, lingering there, and let go.
    void light() {
        const Stove& s = GetParam();
        down(s.lighterHome);
        for (const Vec2 p : {s.lights, Vec2{s.lights.x + 5, s.lights.y}, s.lights}) {
            move(p);
        }
        up(s.lights);
    }
};

TEST_P(StoveViewTest, TheLitStoveStartsSteamAndBubblesOnceAndTheyGoWithTheView) {
    const Stove& s = GetParam();
    if (s.oilFrom) {
        until(0, s.oilAt);
        drag(*s.oilFrom, s.oilTo, s.oilDrag);
    }
    until(now(), s.untilLighter);
    EXPECT_TRUE(simmering().empty());
    light();
    auto systems = simmering();
    ASSERT_EQ(systems.size(), 2u);
    EXPECT_NE(systems[0]->getTexture()->name(), systems[1]->getTexture()->name());
    Node* hot = nullptr;
    walk(*view, [&](Node& n) {
        auto* sprite = dynamic_cast<Sprite*>(&n);
        if (sprite && testing_support::picture(sprite) == s.hot) {
            hot = sprite;
        }
    });
    ASSERT_NE(hot, nullptr);
    for (ParticleSystem* ps : systems) {
        EXPECT_FALSE(ps->isVisible());  // with the flame, not before
        EXPECT_EQ(ps->getParent(), view);
        EXPECT_EQ(ps->getPosition(), hot->getPosition());  // over the oil or the water
    }
    seconds(0.5);
    for (ParticleSystem* ps : systems) {
        EXPECT_TRUE(ps->isVisible());
    }
    // The lighter again, wherever it is now: nothing more starts.
    light();
    seconds(3);
    light();
    EXPECT_EQ(simmering(), systems);
    for (ParticleSystem* ps : systems) {
        EXPECT_TRUE(ps->isActive());
        EXPECT_GT(ps->getParticleCount(), 0);
    }
    // The view goes and its steam with it.
    show(SceneRouter::sceneFor("Levelscreen"));
    seconds(1);
    EXPECT_EQ(sceneName(), "Levelscreen");
}

INSTANTIATE_TEST_SUITE_P(StoveViews, StoveViewTest, ::testing::ValuesIn(kStoves),
                         [](const ::testing::TestParamInfo<Stove>& info) { return info.param.view; });

}  // namespace
