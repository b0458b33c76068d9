// Drives an eating view as a player would and reads what the bites did
// straight from the bite canvas: one description per view, one fixture for
// all of them (EatingViews.test.cpp runs it for every dish).
#pragma once

#include "app/GameState.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/RenderTarget.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shared/ViewFrame.h"
#include "shared/stations/BiteCanvas.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace eating_driver {

using engine::Vec2;
using testing_support::GameFixture;

/// One eating view as the tests see it.
struct EatingView {
    const char* name;
    std::function<std::unique_ptr<engine::Scene>()> scene;
    std::function<ViewFrame&(engine::Layer&)> frame;
    std::function<BiteCanvas&(engine::Layer&)> biteCanvas;
    int route;  // the dish's route code: what is being cooked
    int bites;
    /// Plays the view until its dish is in the canvas (a frame for the
    /// views that serve it as they are built).
    std::function<void(GameFixture&)> serve;
    std::vector<std::string> pictures;  // the dish's pictures, hidden once served
    const char* title;                  // the dish's title picture
    bool dustBelowTitle;                // the dust is created before the title
    Vec2 dish;                          // a point well inside the dish
    Vec2 beside;                        // another point of the dish, outside a bite at dish
    Vec2 dishAt;                        // the middle of the dish's pictures
    int whole = 255;                    // the canvas's alpha on the dish before any bite
    Vec2 face;                          // a fresh bite there shows the cut face
    Vec2 foodUnderFace{-1, -1};         // food the bite at face takes (-1: face itself)
    bool faceUnderTheMiddle = true;     // ... right under the finger
    int faceAtLeast = 1000;             // pixels of it at least
    const char* sticker = "";           // the dish's sticker key
    bool hint;                          // the hand shows a bite until the first touch
};

inline void PrintTo(const EatingView& e, std::ostream* os) {
    *os << e.name;
}

template <class View>
EatingView eating(int route) {
    EatingView e{};
    e.name = View::kName;
    e.scene = [] { return View::createScene(); };
    e.frame = [](engine::Layer& l) -> ViewFrame& { return static_cast<View&>(l).frame; };
    e.biteCanvas = [](engine::Layer& l) -> BiteCanvas& { return static_cast<View&>(l).biteCanvas(); };
    e.route = route;
    e.bites = View::kBites;
    e.serve = [](GameFixture& f) { f.frames(1); };  // served as built: in the canvas from the next frame
    return e;
}

/// Off every dish, and nowhere near a button.
constexpr Vec2 kOffTheDish{150, 620};
constexpr Vec2 kMoreApps{964, 708};

inline void walk(engine::Node& n, const std::function<void(engine::Node&)>& fn) {
    fn(n);
    for (const auto& c : n.getChildren()) {
        walk(*c, fn);
    }
}

struct EatingViewTest : ::testing::TestWithParam<EatingView>, GameFixture {
    engine::Layer* view = nullptr;
    ViewFrame* frame = nullptr;
    BiteCanvas* biteCanvas = nullptr;

    void SetUp() override {
        whichLevelSelected = GetParam().route;
        show(GetParam().scene());
        view = layer<engine::Layer>();
        ASSERT_NE(view, nullptr);
        frame = &GetParam().frame(*view);
        biteCanvas = &GetParam().biteCanvas(*view);
        GetParam().serve(*this);
        ASSERT_TRUE(biteCanvas->isDishInCanvas());
    }

    engine::RenderTarget* canvas() const { return biteCanvas->canvas(); }
    /// The alpha of rt at a point of the layer (the layer is the screen's).
    static int alpha(const engine::RenderTarget* rt, Vec2 p) { return rt->pixelAt(p).a; }
    static std::vector<std::uint8_t> alphas(const engine::RenderTarget* rt) {
        std::vector<std::uint8_t> a(static_cast<std::size_t>(rt->widthPx() * rt->heightPx()));
        const std::uint8_t* p = rt->texture()->pixels();
        for (std::size_t i = 0; i < a.size(); ++i) {
            a[i] = p[i * 4 + 3];
        }
        return a;
    }
    static std::vector<std::uint8_t> pixels(const engine::RenderTarget* rt) {
        const auto& t = rt->texture();
        return {t->pixels(), t->pixels() + t->width() * t->height() * 4};
    }
    /// The pieces of food that show (8-connected, crust or face), each with
    /// the pixels of crust it holds.
    std::vector<int> crustOfEachPiece() const {
        const engine::RenderTarget* in = biteCanvas->inside();
        const auto crust = alphas(canvas()), face = alphas(in);
        const int w = canvas()->widthPx(), h = canvas()->heightPx();
        std::vector<std::uint8_t> seen(crust.size());
        std::vector<int> pieces, todo;
        auto shows = [&](std::size_t i) { return crust[i] >= 128 || face[i] >= 128; };
        for (std::size_t start = 0; start < crust.size(); ++start) {
            if (seen[start] || !shows(start)) {
                continue;
            }
            int held = 0;
            seen[start] = 1;
            todo.assign(1, static_cast<int>(start));
            while (!todo.empty()) {
                const int i = todo.back();
                todo.pop_back();
                held += crust[static_cast<std::size_t>(i)] >= 128;
                const int x = i % w, y = i / w;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        const auto j = static_cast<std::size_t>(ny * w + nx);
                        if (nx >= 0 && ny >= 0 && nx < w && ny < h && !seen[j] && shows(j)) {
                            seen[j] = 1;
                            todo.push_back(static_cast<int>(j));
                        }
                    }
                }
            }
            pieces.push_back(held);
        }
        return pieces;
    }
    /// The canvas's alphas are `expected` but where a loose scrap went:
    /// erased pixels that touch no crust left.
    void expectOnlyLooseScrapsBeyond(const std::vector<std::uint8_t>& expected) const {
        const auto now = alphas(canvas());
        const int w = canvas()->widthPx(), h = canvas()->heightPx();
        int dropped = 0, touching = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const auto i = static_cast<std::size_t>(y * w + x);
                if (now[i] == expected[i]) {
                    continue;
                }
                EXPECT_EQ(now[i], 0) << x << "," << y;
                if (expected[i] < 128) {
                    continue;  // the soft fringe of a scrap
                }
                ++dropped;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        touching += nx >= 0 && ny >= 0 && nx < w && ny < h &&
                                    now[static_cast<std::size_t>(ny * w + nx)] >= 128;
                    }
                }
            }
        }
        EXPECT_LT(dropped, 2000);
        EXPECT_EQ(touching, 0);
    }
    template <class T>
    std::vector<T*> find(const std::function<bool(T&)>& match) const {
        std::vector<T*> found;
        walk(*view, [&](engine::Node& n) {
            if (auto* t = dynamic_cast<T*>(&n); t && match(*t)) {
                found.push_back(t);
            }
        });
        return found;
    }
    std::vector<engine::Sprite*> sprites(const std::string& file) const {
        return find<engine::Sprite>([&](engine::Sprite& s) { return testing_support::picture(&s) == file; });
    }
    std::vector<engine::ParticleSystem*> crumbs() const {
        return find<engine::ParticleSystem>([](engine::ParticleSystem& ps) {
            return ps.getTexture() && ps.getTexture()->name() == "particle_crumb.png";
        });
    }
    std::vector<engine::Sprite*> stars() const { return sprites("rewardStar.png"); }
    /// The visible props of the view's table the chef must keep clear of
    /// (not the backdrop, the table, the cloth, the dish's place, nor the
    /// show's own pictures).
    std::vector<engine::Sprite*> propsOnScreen() const {
        static const char* const kBackdrop[] = {"Common_Bg.png", "Common_Table.png", "Common_Table_Cloth.png",
                                                "eat.png"};
        std::vector<engine::Sprite*> found;
        walk(*view, [&](engine::Node& n) {
            auto* s = dynamic_cast<engine::Sprite*>(&n);
            if (!s || !s->isVisible() || s->getOpacity() == 0 || s->getScaleX() == 0 || !s->getTexture() ||
                s->getParent() == frame->hintLayer || s->getParent() == frame->settingsPanel) {
                return;
            }
            const std::string name = s->getTexture()->name();
            for (const char* b : kBackdrop) {
                if (name == b) {
                    return;
                }
            }
            if (name.rfind("chef_", 0) == 0 || name.rfind("eat", 0) == 0 || name.rfind("sticker_", 0) == 0 ||
                name.rfind("Set_", 0) == 0 || name.rfind("Counter_", 0) == 0 ||  // the dish's place
                s->getName() == "crumb") {
                return;
            }
            for (engine::Node* up = s->getParent(); up; up = up->getParent()) {
                if (!up->isVisible()) {
                    return;
                }
            }
            found.push_back(s);
        });
        return found;
    }
    /// A node's box in the layer's coordinates.
    engine::Rect worldBox(const engine::Node& n) const {
        const engine::Rect b = n.getBoundingBox();
        const engine::Node* parent = n.getParent();
        const Vec2 lo = view->convertToNodeSpace(parent->convertToWorldSpace(b.origin));
        const Vec2 hi = view->convertToNodeSpace(parent->convertToWorldSpace({b.maxX(), b.maxY()}));
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    int indexOf(const engine::Node* n) const {
        const auto& c = view->getChildren();
        for (std::size_t i = 0; i < c.size(); ++i) {
            if (c[i].get() == n) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    /// A whole round of bites off the dish.
    void finish() {
        for (int i = 0; i < GetParam().bites; ++i) {
            tap(kOffTheDish);
        }
    }
};

}  // namespace eating_driver
