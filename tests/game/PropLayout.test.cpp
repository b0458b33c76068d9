// Where the props of every cooking view lie while the player looks at them:
// each whole dish is played, and in every frame with no finger down every
// prop that stands still (no action on it or what carries it: at a view's
// start, at the end of each step, waiting) keeps its picture, where it shows,
// 40 points clear of the screen's edges and clear of the buttons.
#include "app/Application.h"
#include "app/GameState.h"
#include "app/PlayScript.h"
#include "app/SceneRouter.h"
#include "engine/ParticleSystem.h"
#include "engine/RenderTarget.h"
#include "engine/Texture.h"
#include "shared/Hint.h"
#include "shared/HostBridge.h"
#include "shared/Particle.h"
#include "shared/ViewFrame.h"
#include "shared/setting_penal.h"
#include "support/GameFixture.h"
#include "support/LaunchedGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace engine;

namespace {

constexpr float kMargin = 40;

using Launched = testing_support::LaunchedGame;

// A whole-dish script of tests/scripts, its play's log lines silenced.
::testing::AssertionResult loadQuietly(PlayScript& script, const char* name) {
    engine::setLogSink([](const std::string&) {});
    std::string error;
    if (!script.load(std::string(QCHEF_SCRIPT_DIR) + "/" + name, &error)) {
        return ::testing::AssertionFailure() << error;
    }
    return ::testing::AssertionSuccess();
}

bool isOverlay(const Node& n) {
    return dynamic_cast<const setting_penal*>(&n) || dynamic_cast<const Hint*>(&n) ||
           dynamic_cast<const Particle*>(&n);
}

// n or what carries it (up to the view) runs an action.
bool moving(const Node& n, const Node& view) {
    for (const Node* p = &n; p && p != &view; p = p->getParent()) {
        if (p->numberOfRunningActions() > 0) {
            return true;
        }
    }
    return false;
}

// The box of a sprite's drawn pixels on the screen; empty when it shows nothing.
Rect drawnBox(const Sprite& s) {
    const auto& tex = s.getTexture();
    if (!tex) {
        return {};
    }
    (void)tex->pixels();
    const IntRect c = tex->coverage().box;
    if (c.w <= 2 || c.h <= 2) {
        return {};
    }
    const float h = static_cast<float>(tex->height());
    // Coverage keeps one pixel of margin; pixels count from the top.
    const Rect local(static_cast<float>(c.x + 1), h - static_cast<float>(c.y + c.h - 1),
                     static_cast<float>(c.w - 2), static_cast<float>(c.h - 2));
    return transformRect(s.nodeToWorldTransform(), local);
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// The view's props: visible sprites that show, not the full-screen pictures
// (background, table, frying layers), the dish title or the overlays.
void propsOf(const Node& n, const std::function<void(const Sprite&, const Rect&)>& fn) {
    if (!n.isVisible() || isOverlay(n)) {
        return;
    }
    if (const auto* s = dynamic_cast<const Sprite*>(&n); s && s->getOpacity() > 0 && s->getTexture()) {
        static const std::set<std::string> kNotProps = {
            "vadapav.png", "samosa.png", "samosaTitle.png", "panipuri.png",
            "bhel.png",    "dabeli.png", "more-apps.png",
            "eat.png",  // the bite stamp, kept under the background
        };
        const Rect box = drawnBox(*s);
        const std::string& file = s->getTexture()->name();
        const bool decoration = file.rfind("Set_", 0) == 0 || file.rfind("Counter_", 0) == 0;
        if (!box.isEmpty() && s->getTexture()->width() < 900 && !kNotProps.count(file) && !decoration) {
            fn(*s, box);
        }
    }
    for (const auto& c : n.getChildren()) {
        propsOf(*c, fn);
    }
}

// Props that a home or a way fixed by the game puts at an edge or by a
// button, where no redrawing of their picture could keep them clear without
// shrinking what it shows; docs/art-review.md lists them.
const std::set<std::pair<std::string, std::string>> kLeftAsTheyAre = {
    {"VadaPav_View_2", "Common_Spoon.png"},
    {"VadaPav_View_3",
     "VadaPavView_plate.png"},  // the plate of fried vadas by the right edge (its food centred)
    {"PaniPuriView_3", "VadaPavView_plate.png"},  // the plate of puris, the same            // the spoon's
                                                  // bowl at its home by the left edge
    {"SamosaView_2", "Common_Knife_icon.png"},    // the knife's tip at its home by the right edge
    {"SamosaView_5", "SamosaView_Vegetables_5.png"},   // the column of vegetable plates at the right
    {"SamosaView_5", "SamosaView_Vegetables_6.png"},   // ... its lowest, by the next-dish button
    {"PaniPuriView_5", "Common_SauceBowl_Back.png"},   // the topping bowls' column at the right edge
    {"PaniPuriView_5", "Common_SauceBowl_Front.png"},  //
    {"PaniPuriView_5", "masala_inBowl_1.png"},         //
    {"BhelPuriView_3", "Common_SauceBowl_Back.png"},   // the same bowls
    {"BhelPuriView_3", "Common_SauceBowl_Front.png"},  //
    {"BhelPuriView_3", "masala_inBowl_1.png"},         //
    {"PaniPuriView_6", "Common_Bowl_Front.png"},       // the serving view's pani bowl by the button
    {"PaniPuriView_6", "panipuri_spoon.png"},          // its ladle resting low
    {"DabeliView", "Common_Fry_Spoon_Use.png"},        // the skimmer held still over the pan
    {"DabeliView", "Common_SauceBowl_Front.png"},      // the toppings bowl by the button
    {"DabeliView", "Common_salt.png"},                 // the salt at its home by the right edge
};

struct Offence {
    std::string view, picture, what;
    bool operator<(const Offence& o) const {
        return std::tie(view, picture, what) < std::tie(o.view, o.picture, o.what);
    }
};

std::set<Offence> offencesAtRest(const Layer& view, const std::string& name) {
    std::vector<Rect> buttons;
    for (const auto& c : view.getChildren()) {
        if (const auto* panel = dynamic_cast<const setting_penal*>(c.get())) {
            buttons.push_back(
                transformRect(panel->nodeToWorldTransform(), panel->button(1)->getBoundingBox()));
            if (panel->nextButton()->isVisible()) {
                buttons.push_back(
                    transformRect(panel->nodeToWorldTransform(), panel->nextButton()->getBoundingBox()));
            }
        }
        if (const auto* s = dynamic_cast<const Sprite*>(c.get());
            s && s->getTexture() && s->getTexture()->name() == "more-apps.png") {
            buttons.push_back(s->getBoundingBox());
        }
    }
    std::set<Offence> out;
    propsOf(view, [&](const Sprite& s, const Rect& box) {
        if (moving(s, view) || kLeftAsTheyAre.count({name, s.getTexture()->name()})) {
            return;
        }
        const bool onScreen = box.maxX() > 0 && box.minX() < 1024 && box.maxY() > 0 && box.minY() < 768;
        if (!onScreen) {
            return;  // parked or waiting off the screen
        }
        if (box.minX() < kMargin || box.maxX() > 1024 - kMargin || box.minY() < kMargin ||
            box.maxY() > 768 - kMargin) {
            std::ostringstream where;
            where << "edge: x " << static_cast<int>(box.minX()) << ".." << static_cast<int>(box.maxX())
                  << ", y " << static_cast<int>(box.minY()) << ".." << static_cast<int>(box.maxY());
            out.insert({name, s.getTexture()->name(), where.str()});
        }
        for (const Rect& b : buttons) {
            if (overlaps(box, b)) {
                std::ostringstream where;
                where << "over a button: x " << static_cast<int>(box.minX()) << ".."
                      << static_cast<int>(box.maxX()) << ", y " << static_cast<int>(box.minY()) << ".."
                      << static_cast<int>(box.maxY());
                out.insert({name, s.getTexture()->name(), where.str()});
            }
        }
    });
    return out;
}

struct PropLayoutTest : ::testing::TestWithParam<const char*> {};

TEST_P(PropLayoutTest, PropsAtRestKeepClearOfTheEdgesAndTheButtons) {
    PlayScript script;
    ASSERT_TRUE(loadQuietly(script, GetParam()));
    Launched w;
    ScriptRunner runner(script, w.game, {});
    std::set<Offence> found;
    while (runner.beforeStep()) {
        w.game.step(backends::HeadlessPlatform::kFrameSeconds);
        Scene* scene = w.game.scenes().runningScene();
        const auto* view = scene && !scene->getChildren().empty()
                               ? dynamic_cast<const Layer*>(scene->getChildren().front().get())
                               : nullptr;
        const std::string name = scene ? scene->getName() : "";
        const bool cooking = view && name != "Mainscreen" && name != "Levelscreen" && !isLoadingScreen &&
                             !isExitShow && !isEndPopShow && !w.game.scenes().incomingScene();
        if (cooking && !w.game.input().hasActiveTouch()) {
            const auto at = offencesAtRest(*view, name);
            found.insert(at.begin(), at.end());
        }
    }
    ASSERT_EQ(runner.exitCode(), 0) << runner.message();
    std::ostringstream list;
    for (const Offence& o : found) {
        list << "\n  " << o.view << " " << o.picture << " (" << o.what << ")";
    }
    EXPECT_TRUE(found.empty()) << list.str();
    engine::setLogSink({});
}

INSTANTIATE_TEST_SUITE_P(Dishes, PropLayoutTest,
                         ::testing::Values("vadapav-whole-dish.play", "samosa-whole-dish.play",
                                           "panipuri-whole-dish.play", "bhelpuri-whole-dish.play",
                                           "dabeli-whole-dish.play"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('-'));
                         });

// Every cooking view stands in its dish's place: the dish's stall over the
// wall and its work surface on the table, decorations under every prop.
struct DishSetTest : ::testing::Test, testing_support::GameFixture {};

TEST_F(DishSetTest, EveryViewShowsItsDishsStallAndWorkSurface) {
    const std::pair<const char*, const char*> kDishes[] = {
        {"VadaPav", "vadapav"},   {"Samosa", "samosa"}, {"PaniPuri", "panipuri"},
        {"BhelPuri", "bhelpuri"}, {"Dabeli", "dabeli"},
    };
    int views = 0;
    for (const auto& entry : SceneRouter::classes()) {
        const std::string name = entry.className;
        const char* dish = nullptr;
        for (const auto& [prefix, d] : kDishes) {
            if (name.rfind(prefix, 0) == 0) {
                dish = d;
            }
        }
        if (!dish || !entry.factory) {
            continue;
        }
        show(entry.factory());
        Scene* scene = engine.scenes().runningScene();
        ASSERT_TRUE(scene && !scene->getChildren().empty()) << name;
        std::set<std::string> decorations;
        std::function<void(const Node&)> walk = [&](const Node& n) {
            if (const auto* sp = dynamic_cast<const Sprite*>(&n); sp && sp->getTexture()) {
                const std::string& file = sp->getTexture()->name();
                if (file.rfind("Set_", 0) == 0 || file.rfind("Counter_", 0) == 0) {
                    decorations.insert(file);
                    EXPECT_TRUE(n.getParent() &&
                                n.getParent()->getParent() == scene->getChildren().front().get())
                        << name << " " << file << ": a child of the background or the table";
                }
            }
            for (const auto& c : n.getChildren()) {
                walk(*c);
            }
        };
        walk(*scene);
        EXPECT_EQ(decorations.count(std::string("Set_") + dish + ".png"), 1u) << name;
        EXPECT_EQ(decorations.count(std::string("Counter_") + dish + ".png"), 1u) << name;
        ++views;
    }
    EXPECT_EQ(views, 22);
}

// What is poured into a pan falls into it: every piece of every stream,
// while the whole dish is played, stays between the pan's sides and above
// the foot of its front, never past it onto the stove or the table.
struct PourTest : ::testing::TestWithParam<const char*> {};

TEST_P(PourTest, EveryStreamFallsIntoThePanItFills) {
    PlayScript script;
    ASSERT_TRUE(loadQuietly(script, GetParam()));
    Launched w;
    ScriptRunner runner(script, w.game, {});
    static const std::set<std::string> kPieces = {"particle_round.png", "particle_cube.png",
                                                  "particle_ring.png", "particle_leaf.png"};
    std::unique_ptr<RenderTarget> canvas = RenderTarget::create(1024, 768);
    canvas->setPosition(512, 384);
    std::set<std::string> checked, spilled;
    for (int frame = 0; runner.beforeStep(); ++frame) {
        w.game.step(backends::HeadlessPlatform::kFrameSeconds);
        Scene* scene = w.game.scenes().runningScene();
        if (frame % 3 || !scene || scene->getChildren().empty()) {
            continue;
        }
        Node* view = scene->getChildren().front().get();
        const Sprite* pan = nullptr;
        std::vector<ParticleSystem*> streams;
        for (const auto& c : view->getChildren()) {
            if (auto* s = dynamic_cast<const Sprite*>(c.get());
                s && s->getTexture() && s->getTexture()->name() == "Common_Pan_Front.png") {
                pan = s;
            }
            if (auto* ps = dynamic_cast<ParticleSystem*>(c.get()); ps && ps->getParticleCount() > 0 &&
                                                                   ps->getTexture() &&
                                                                   kPieces.count(ps->getTexture()->name())) {
                streams.push_back(ps);
            }
        }
        if (!pan) {
            continue;
        }
        const Rect box = pan->getBoundingBox();
        for (ParticleSystem* ps : streams) {
            canvas->beginWithClear({0, 0, 0, 0});
            canvas->drawNode(*ps);
            canvas->end();
            checked.insert(scene->getName());
            for (int y = 0; y < 768; y += 2) {
                for (int x = 0; x < 1024; x += 2) {
                    if (canvas->pixel(x, y).a < 128) {
                        continue;
                    }
                    const float dx = static_cast<float>(x), dy = static_cast<float>(767 - y);
                    if (dx < box.minX() || dx > box.maxX() || dy < box.minY()) {
                        std::ostringstream what;
                        what << scene->getName() << " at (" << x << ", " << 767 - y << ")";
                        spilled.insert(what.str());
                        y = 768;
                        break;
                    }
                }
            }
        }
    }
    ASSERT_EQ(runner.exitCode(), 0) << runner.message();
    EXPECT_FALSE(checked.empty());
    std::ostringstream list;
    for (const std::string& s : spilled) {
        list << "\n  " << s;
    }
    EXPECT_TRUE(spilled.empty()) << list.str();
    engine::setLogSink({});
}

INSTANTIATE_TEST_SUITE_P(Dishes, PourTest,
                         ::testing::Values("samosa-whole-dish.play", "panipuri-whole-dish.play",
                                           "bhelpuri-whole-dish.play"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('-'));
                         });

}  // namespace
