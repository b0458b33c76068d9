// Several inputs in one frame, as a device delivers them when a key and a
// tap come within 16 ms or input piles up during a slow frame: they are
// served in order, each only to what was on screen when it happened, none
// after a scene change was asked for, and no screen is left deaf.
#include "app/Application.h"
#include "app/GameState.h"
#include "app/PlayScript.h"
#include "app/SceneRouter.h"
#include "devtools/Monkey.h"
#include "screens/Mainscreen.h"
#include "shared/ExitPopoupView.h"
#include "shared/ParentalGate.h"
#include "support/GameFixture.h"
#include "support/LaunchedGame.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace engine;
using testing_support::GameFixture;

namespace {

constexpr Vec2 kPlay{492.5f, 301};
constexpr Vec2 kYes{176, 202};
constexpr Vec2 kNo{850, 202};
constexpr Vec2 kMoreApps{964, 708};
constexpr Vec2 kSettings{60, 708};
constexpr Vec2 kNextDish{970, 130};

// The popup a layer holds, or nullptr.
ExitPopoupView* popupOn(Node* layer) {
    for (const auto& child : layer->getChildren()) {
        if (auto* popup = dynamic_cast<ExitPopoupView*>(child.get())) {
            return popup;
        }
    }
    return nullptr;
}

struct SameFrameTest : ::testing::Test, GameFixture {
    // Queued, not yet stepped: the next frames(1) delivers them together.
    void queueDown(Vec2 p) { engine.input().queueTouch(TouchPhase::Began, 0, p); }
    void queueBack() { engine.input().queueKey(KeyCode::Back); }
    bool inputOn() const { return engine.input().isEnabled(); }
};

// Play, then back, in one frame: play has asked for the dish list, so the
// back key went nowhere; no quit popup flag is left up to deafen the back
// key of every later title screen.
TEST_F(SameFrameTest, TitlePlayThenBackLeavesNoQuitPopupBehind) {
    show(Mainscreen::createScene());
    queueDown(kPlay);
    queueBack();
    frames(1);
    up(kPlay);
    EXPECT_FALSE(isEndPopShow);
    EXPECT_EQ(popupOn(layer<Mainscreen>()), nullptr);
    seconds(0.6);
    ASSERT_EQ(sceneName(), "Levelscreen");

    key();  // the dish list's back: to the title
    seconds(0.6);
    ASSERT_EQ(sceneName(), "Mainscreen");
    key();  // the new title's back key opens its quit popup
    EXPECT_TRUE(isEndPopShow);
    EXPECT_NE(popupOn(layer<Mainscreen>()), nullptr);
    tap(kNo);
    EXPECT_FALSE(isEndPopShow);
    tap(kPlay);
    seconds(0.6);
    EXPECT_EQ(sceneName(), "Levelscreen");
}

// Back, then a touch where the popup's button will be, in one frame: the
// touch happened before the popup existed and reaches nothing. The popup
// shows; only a touch on it once it is there answers it.
TEST_F(SameFrameTest, TitleBackThenATapWhereThePopupsButtonsWillBeAnswersNothing) {
    for (const Vec2 spot : {kYes, kNo}) {
        resetGameState();
        show(Mainscreen::createScene());
        queueBack();
        queueDown(spot);
        frames(1);
        up(spot);
        EXPECT_FALSE(engine.scenes().hasEnded()) << spot.x;
        EXPECT_TRUE(isEndPopShow) << spot.x;
        EXPECT_NE(popupOn(layer<Mainscreen>()), nullptr) << spot.x;
    }
    tap(kYes);
    EXPECT_TRUE(engine.scenes().hasEnded());
}

// Back, then the view's more-apps button, in one frame, in every view: idle,
// with the settings panel open, and with the next-dish popup open (where the
// back key closes the popup, and the button is pressed under it). No screen
// is left with input off.
TEST_F(SameFrameTest, BackThenMoreAppsInOneFrameLeavesNoScreenDeaf) {
    enum class State { Idle, PanelOpen, PopupOpen };
    for (const SceneRouter::Entry& e : SceneRouter::classes()) {
        const std::string view = e.className;
        if (view == "Mainscreen" || view == "Levelscreen") {
            continue;
        }
        for (const State state : {State::Idle, State::PanelOpen, State::PopupOpen}) {
            resetGameState();
            ASSERT_TRUE(SceneRouter::startAtClass(view));
            const bool lastDish = whichLevelSelected == 6;  // no next-dish button
            if (state == State::PopupOpen && lastDish) {
                continue;
            }
            const std::string where = view + (state == State::Idle        ? " idle"
                                              : state == State::PanelOpen ? " panel open"
                                                                          : " popup open");
            frames(1);
            if (state != State::Idle) {
                seconds(1.6);  // the panel takes touches after 1.5 s
                tap(state == State::PanelOpen ? kSettings : kNextDish);
                seconds(0.9);
                ASSERT_EQ(isExitShow, state == State::PopupOpen) << where;
            }
            queueBack();
            queueDown(kMoreApps);
            frames(1);
            up(kMoreApps);
            seconds(1.0);
            EXPECT_TRUE(inputOn()) << where;
            if (state == State::PopupOpen) {
                // The back key closed the popup; the view stays.
                EXPECT_EQ(sceneName(), view) << where;
                EXPECT_FALSE(isExitShow) << where;
                if (ParentalGate::showing()) {
                    key();  // the more-apps press opened the grown-ups' gate
                }
                key();
                seconds(0.6);
            }
            EXPECT_EQ(sceneName(), "Levelscreen") << where;
            EXPECT_TRUE(inputOn()) << where;
        }
    }
}

using Launched = testing_support::LaunchedGame;

struct WholeDish {
    const char* script;
    std::vector<const char*> views;  // views where an input of the script switches input off
};

struct BackWithAStepsLastInputTest : ::testing::TestWithParam<WholeDish> {};

// Every input of a whole dish that finishes a step and switches input off
// for the step's animation, with the back key in the same frame before it:
// the back key wins, the step does not happen, and the dish list answers.
TEST_P(BackWithAStepsLastInputTest, LeavesForADishListThatAnswers) {
    engine::setLogSink([](const std::string&) {});
    const WholeDish& dish = GetParam();
    PlayScript script;
    std::string error;
    ASSERT_TRUE(script.load(std::string(QCHEF_SCRIPT_DIR) + "/" + dish.script, &error)) << error;

    // The frames whose input switched input off in a cooking view.
    std::vector<std::uint64_t> offFrames;
    std::set<std::string> offViews;
    {
        Launched w;
        ScriptRunner runner(script, w.game, {});
        while (runner.beforeStep()) {
            const bool wasOn = w.game.input().isEnabled();
            const std::string scene = w.sceneName();
            const std::uint64_t frame = w.game.frame();
            w.game.step(backends::HeadlessPlatform::kFrameSeconds);
            if (wasOn && !w.game.input().isEnabled() && scene != "Mainscreen" && scene != "Levelscreen") {
                offFrames.push_back(frame);
                offViews.insert(scene);
            }
        }
        ASSERT_EQ(runner.exitCode(), 0) << runner.message();
    }
    for (const char* view : dish.views) {
        EXPECT_EQ(offViews.count(view), 1u) << view;
    }

    for (const std::uint64_t at : offFrames) {
        Launched w;
        ScriptRunner runner(script, w.game, {});
        while (w.game.frame() < at && runner.beforeStep()) {
            w.game.step(backends::HeadlessPlatform::kFrameSeconds);
        }
        const std::string view = w.sceneName();
        w.game.input().queueKey(KeyCode::Back);
        ASSERT_TRUE(runner.beforeStep());  // the step's input, after the key
        for (int i = 0; i < 60; ++i) {
            w.game.step(backends::HeadlessPlatform::kFrameSeconds);
        }
        EXPECT_EQ(w.sceneName(), "Levelscreen") << view << " frame " << at;
        EXPECT_TRUE(w.game.input().isEnabled()) << view << " frame " << at;
    }
    engine::setLogSink({});
}

INSTANTIATE_TEST_SUITE_P(
    Dishes, BackWithAStepsLastInputTest,
    ::testing::Values(WholeDish{"vadapav-whole-dish.play", {"VadaPav_View_3"}},
                      WholeDish{"samosa-whole-dish.play", {"SamosaView_5", "SamosaView_3"}},
                      WholeDish{"panipuri-whole-dish.play", {"PaniPuriView_3", "PaniPuriView_6"}},
                      WholeDish{"bhelpuri-whole-dish.play", {"BhelPuriView_3"}},
                      WholeDish{"dabeli-whole-dish.play", {"DabeliView"}}),
    [](const ::testing::TestParamInfo<WholeDish>& info) {
        std::string name = info.param.script;
        return name.substr(0, name.find('-'));
    });

}  // namespace
