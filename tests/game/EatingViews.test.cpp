// What every eating view shows around a bite, read from the pictures
// themselves: the inside under the crust, the crumb puffs and the reward
// star. The counts and the ending are the views' own tests.
#include "app/GameState.h"
#include "engine/ParticleSystem.h"
#include "recipes/bhelpuri/BhelPuriView_4.h"
#include "recipes/samosa/SamosaView_7.h"
#include "recipes/vadapav/VadaPav_View_4.h"
#include "screens/setting_penal.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

using namespace engine;
using testing_support::GameFixture;

namespace {

struct Eating {
    const char* name;
    std::function<std::unique_ptr<Scene>()> scene;
    std::function<ViewFrame&(Layer&)> frame;
    Vec2 dish;    // a point well inside the dish
    Vec2 dishAt;  // the middle of the dish's pictures
    int bites;
    bool inside;  // a crumb or filling under the crust
};

void PrintTo(const Eating& e, std::ostream* os) {
    *os << e.name;
}

template <class View>
Eating eating(const char* name, Vec2 dish, Vec2 dishAt, bool inside) {
    return {name,
            [] { return View::createScene(); },
            [](Layer& l) -> ViewFrame& { return static_cast<View&>(l).frame; },
            dish,
            dishAt,
            View::kBites,
            inside};
}

const Eating kEating[] = {
    eating<VadaPav_View_4>("VadaPav_View_4", {513, 314}, {513.333f, 311.333f}, true),
    eating<SamosaView_7>("SamosaView_7", {522, 285}, {522, 285}, true),
    eating<BhelPuriView_4>("BhelPuriView_4", {539, 282}, {539, 282}, false),
};

constexpr Vec2 kOffTheDish{150, 620};

void walk(Node& n, const std::function<void(Node&)>& fn) {
    fn(n);
    for (const auto& c : n.getChildren()) {
        walk(*c, fn);
    }
}

struct EatingViewTest : ::testing::TestWithParam<Eating>, GameFixture {
    Layer* view = nullptr;
    ViewFrame* frame = nullptr;
    void SetUp() override {
        whichLevelSelected = 6;
        show(GetParam().scene());
        view = layer<Layer>();
        ASSERT_NE(view, nullptr);
        frame = &GetParam().frame(*view);
    }
    static int alpha(const RenderTarget* rt, Vec2 p) {
        return rt->pixel(static_cast<int>(p.x), 767 - static_cast<int>(p.y)).a;
    }
    static std::vector<std::uint8_t> alphas(const RenderTarget* rt) {
        std::vector<std::uint8_t> a(static_cast<std::size_t>(rt->widthPx() * rt->heightPx()));
        const std::uint8_t* p = rt->texture()->pixels();
        for (std::size_t i = 0; i < a.size(); ++i) {
            a[i] = p[i * 4 + 3];
        }
        return a;
    }
    std::vector<ParticleSystem*> crumbs() const {
        std::vector<ParticleSystem*> found;
        walk(*view, [&](Node& n) {
            auto* ps = dynamic_cast<ParticleSystem*>(&n);
            if (ps && ps->getTexture() && ps->getTexture()->name() == "particle_crumb.png") {
                found.push_back(ps);
            }
        });
        return found;
    }
    std::vector<Sprite*> stars() const {
        std::vector<Sprite*> found;
        walk(*view, [&](Node& n) {
            auto* s = dynamic_cast<Sprite*>(&n);
            if (s && testing_support::picture(s) == "rewardStar.png") {
                found.push_back(s);
            }
        });
        return found;
    }
    int indexOf(const Node* n) const {
        const auto& c = view->getChildren();
        for (std::size_t i = 0; i < c.size(); ++i) {
            if (c[i].get() == n) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    void finish() {
        for (int i = 0; i < GetParam().bites; ++i) {
            tap(kOffTheDish);
        }
    }
};

TEST_P(EatingViewTest, ABiteCutsTheCanvasDeeperThanTheInsideSoARingOfItShows) {
    RenderTarget* canvas = frame->biteCanvas();
    RenderTarget* inside = frame->biteInside();
    const Vec2 p = GetParam().dish;
    // Just below the canvas (same z, drawn first), nothing over the
    // more-apps button.
    EXPECT_EQ(inside->getLocalZOrder(), canvas->getLocalZOrder());
    EXPECT_EQ(indexOf(inside) + 1, indexOf(canvas));
    const Rect button = frame->moreAppsButton->getBoundingBox();
    for (float y = button.minY(); y < button.maxY(); ++y) {
        for (float x = button.minX(); x < button.maxX(); ++x) {
            ASSERT_EQ(alpha(inside, {x, y}), 0) << x << "," << y;
        }
    }
    ASSERT_EQ(alpha(canvas, p), 255);
    const auto canvasBefore = alphas(canvas), insideBefore = alphas(inside);
    if (!GetParam().inside) {
        EXPECT_EQ(std::count(insideBefore.begin(), insideBefore.end(), 0),
                  static_cast<long>(insideBefore.size()));
        return;
    }
    EXPECT_EQ(alpha(inside, p), 255);

    tap(p);
    const auto canvasAfter = alphas(canvas), insideAfter = alphas(inside);
    EXPECT_EQ(alpha(canvas, p), 0);
    EXPECT_EQ(alpha(inside, p), 0);  // the bite goes through to the plate
    const Size stamp = frame->biteStamp()->getContentSize();
    const Rect small{p.x - stamp.width * 0.15f, p.y - stamp.height * 0.15f, stamp.width * 0.3f,
                     stamp.height * 0.3f};
    int ring = 0, insideChangedOutside = 0;
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * 1024 + x);
            ring += canvasBefore[i] == 255 && canvasAfter[i] == 0 && insideAfter[i] == 255;
            if (insideBefore[i] != insideAfter[i] && !small.containsPoint({x + 0.5f, 767 - y + 0.5f})) {
                ++insideChangedOutside;
            }
        }
    }
    EXPECT_GT(ring, 500);
    EXPECT_EQ(insideChangedOutside, 0);

    finish();
    EXPECT_FALSE(inside->isVisible());
}

TEST_P(EatingViewTest, CrumbsPuffOnlyFromATouchOnTheFoodThatShows) {
    const Vec2 p = GetParam().dish;
    ASSERT_EQ(alpha(frame->biteCanvas(), kOffTheDish), 0);
    tap(kOffTheDish);
    EXPECT_TRUE(crumbs().empty());
    tap(p);
    auto puffs = crumbs();
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_EQ(puffs[0]->getParent(), view);
    EXPECT_EQ(puffs[0]->getPosition(), p);
    EXPECT_EQ(puffs[0]->getLocalZOrder(), frame->biteCanvas()->getLocalZOrder());
    EXPECT_LT(indexOf(frame->biteCanvas()), indexOf(puffs[0]));  // over the food
    EXPECT_EQ(frame->biteCount(), 2);
    seconds(3);
    EXPECT_TRUE(crumbs().empty());  // gone once its crumbs have fallen

    if (GetParam().inside) {
        // The ring of filling the bite left is food too.
        const RenderTarget* canvas = frame->biteCanvas();
        const RenderTarget* inside = frame->biteInside();
        Vec2 ring{-1, -1};
        for (float dx = 0; dx < 60 && ring.x < 0; ++dx) {
            const Vec2 q{p.x + dx, p.y};
            if (alpha(canvas, q) == 0 && alpha(inside, q) == 255) {
                ring = q;
            }
        }
        ASSERT_GE(ring.x, 0);
        tap(ring);
        EXPECT_EQ(crumbs().size(), 1u);
        seconds(3);
    }

    // Once the dish is eaten what is left of it is off the screen: no crumbs.
    const Vec2 uneaten{p.x, p.y - 40};
    ASSERT_GT(alpha(frame->biteCanvas(), uneaten), 0);
    finish();
    ASSERT_FALSE(frame->biteCanvas()->isVisible());
    ASSERT_GT(alpha(frame->biteCanvas(), uneaten), 0);
    seconds(3);
    tap(uneaten);
    EXPECT_TRUE(crumbs().empty());
}

TEST_P(EatingViewTest, OneStarPopsOverTheDishAtTheLastBiteAndEveryRepeatedEnding) {
    for (int i = 1; i < GetParam().bites; ++i) {
        tap(kOffTheDish);
    }
    EXPECT_TRUE(stars().empty());
    tap(kOffTheDish);
    auto found = stars();
    ASSERT_EQ(found.size(), 1u);
    Sprite* star = found[0];
    EXPECT_EQ(star->getParent(), view);
    EXPECT_TRUE(testing_support::near(star->getPosition(), GetParam().dishAt));
    EXPECT_LT(star->getLocalZOrder(), frame->settingsPanel->getLocalZOrder());
    EXPECT_GT(star->getLocalZOrder(), frame->biteCanvas()->getLocalZOrder());
    EXPECT_LT(star->getScaleX(), frame->POSX);  // popping
    seconds(0.4);
    EXPECT_EQ(star->getScaleX(), frame->POSX);
    EXPECT_FALSE(star->getBoundingBox().intersectsRect(frame->moreAppsButton->getBoundingBox()));

    // The next ending pops the same star again.
    seconds(1);
    finish();
    found = stars();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], star);
    EXPECT_LT(star->getScaleX(), frame->POSX);
    seconds(0.4);
    EXPECT_EQ(star->getScaleX(), frame->POSX);
}

INSTANTIATE_TEST_SUITE_P(EatingViews, EatingViewTest, ::testing::ValuesIn(kEating),
                         [](const ::testing::TestParamInfo<Eating>& info) { return info.param.name; });

}  // namespace
