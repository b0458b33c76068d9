// The grown-ups' gate in front of the store page: every more-apps button
// shows it, only the sum's answer and the tick open the page, everything
// else closes it, and random tapping does not get through.
#include "shared/ParentalGate.h"

#include "app/StoreLink.h"
#include "engine/Random.h"
#include "recipes/vadapav/VadaPav_View_1.h"
#include "screens/Levelscreen.h"
#include "screens/Mainscreen.h"
#include "shared/Navigation.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;
using testing_support::GameFixture;

namespace {

constexpr Vec2 kMoreApps{964, 708};

struct ParentalGateTest : ::testing::Test, GameFixture {
    ParentalGate* gate() { return ParentalGate::showing(); }
    void typeAnswer() {
        const int answer = gate()->answer();
        tap(ParentalGate::keyPoint(answer / 10));
        tap(ParentalGate::keyPoint(answer % 10));
    }
    int urls() const { return traced("url", storeUrl()); }
    /// Index of the first trace event of kind (and text, when given), or -1.
    int indexOf(const std::string& kind, const std::string& text = "") const {
        const auto& events = engine.trace().events();
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (events[i].kind == kind && (text.empty() || events[i].text == text)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

// Each way out: the screen, and how its more-apps button is reached.
struct WayOut {
    const char* name;
    std::function<std::unique_ptr<Scene>()> scene;
    std::function<void(ParentalGateTest&)> press;
};

TEST_F(ParentalGateTest, EveryMoreAppsButtonShowsTheGateAndOnlyItsAnswerOpensThePage) {
    const WayOut ways[] = {
        {"title", [] { return Mainscreen::createScene(); },
         [](ParentalGateTest& t) {
             t.tap(kMoreApps);
             t.seconds(0.8);
         }},
        {"dish list", [] { return Levelscreen::createScene(); },
         [](ParentalGateTest& t) {
             t.tap(kMoreApps);
             t.seconds(0.8);
         }},
        {"cooking view",
         [] {
             whichLevelSelected = 2;
             return VadaPav_View_1::createScene();
         },
         [](ParentalGateTest& t) {
             t.tap(kMoreApps);
             t.seconds(0.8);
         }},
        {"settings panel",
         [] {
             whichLevelSelected = 2;
             return VadaPav_View_1::createScene();
         },
         [](ParentalGateTest& t) {
             t.seconds(1.5);    // the panel wakes up
             t.tap({60, 708});  // its menu opens
             t.seconds(0.8);
             t.tap({330, 708});  // its more-apps button
             t.seconds(0.4);
         }},
    };
    for (const WayOut& way : ways) {
        SCOPED_TRACE(way.name);
        show(way.scene());
        const std::string scene = sceneName();
        const std::size_t before = engine.trace().events().size();
        const std::size_t opened = platform.openedUrls().size();
        way.press(*this);
        ASSERT_TRUE(gate());
        EXPECT_EQ(urls(), 0);  // the call came on time; the gate holds the page
        typeAnswer();
        EXPECT_EQ(urls(), 0);
        tap(ParentalGate::okPoint());
        EXPECT_EQ(urls(), 1);
        EXPECT_FALSE(gate());
        EXPECT_GT(indexOf("url"), indexOf("gate", "passed"));
        EXPECT_GE(indexOf("gate"), static_cast<int>(before));
        frames(1);
        EXPECT_EQ(sceneName(), scene);  // the game is where it was
        EXPECT_EQ(platform.openedUrls().size(), opened + 1);
        engine.trace().clear();
    }
}

TEST_F(ParentalGateTest, WrongAnswersTheCloseButtonAndTheBackKeyOpenNothing) {
    struct Case {
        const char* name;
        std::function<void(ParentalGateTest&)> act;
        const char* traced;
    };
    const Case cases[] = {
        {"wrong first digit",
         [](ParentalGateTest& t) { t.tap(ParentalGate::keyPoint((t.gate()->answer() / 10 + 1) % 10)); },
         "wrong"},
        {"wrong second digit",
         [](ParentalGateTest& t) {
             const int a = t.gate()->answer();
             t.tap(ParentalGate::keyPoint(a / 10));
             t.tap(ParentalGate::keyPoint((a % 10 + 5) % 10));
         },
         "wrong"},
        {"the tick after one digit",
         [](ParentalGateTest& t) {
             t.tap(ParentalGate::keyPoint(t.gate()->answer() / 10));
             t.tap(ParentalGate::okPoint());
         },
         "wrong"},
        {"a third digit",
         [](ParentalGateTest& t) {
             t.typeAnswer();
             t.tap(ParentalGate::keyPoint(0));
         },
         "wrong"},
        {"close button", [](ParentalGateTest& t) { t.tap(ParentalGate::closePoint()); }, "closed"},
        {"close after the answer",
         [](ParentalGateTest& t) {
             t.typeAnswer();
             t.tap(ParentalGate::closePoint());
         },
         "closed"},
        {"back key", [](ParentalGateTest& t) { t.key(); }, "closed"},
    };
    whichLevelSelected = 2;
    show(VadaPav_View_1::createScene());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tap(kMoreApps);
        seconds(0.8);
        ASSERT_TRUE(gate());
        c.act(*this);
        EXPECT_FALSE(gate());
        EXPECT_EQ(traced("gate", c.traced), 1);
        frames(1);
        tap(ParentalGate::okPoint());  // with the gate gone the tick's place is the view's
        EXPECT_EQ(urls(), 0);
        EXPECT_TRUE(platform.openedUrls().empty());
        EXPECT_EQ(sceneName(), "VadaPav_View_1");  // the back key did not leave the view
        engine.trace().clear();
    }
    // Closed, the gate leaves the view's keys to it again.
    key();
    seconds(0.6);
    EXPECT_EQ(sceneName(), "Levelscreen");
}

TEST_F(ParentalGateTest, UnderTheGateNothingHearsATouchOrAKey) {
    show(Mainscreen::createScene());
    tap(kMoreApps);
    seconds(0.8);
    ASSERT_TRUE(gate());
    tap({492.5f, 301});  // play, under the gate
    key(KeyCode::Other);
    seconds(1);
    EXPECT_EQ(sceneName(), "Mainscreen");
    EXPECT_FALSE(isEndPopShow);
    EXPECT_TRUE(gate());
    tap(kMoreApps);  // one gate at a time
    seconds(0.8);
    int gates = 0;
    for (const auto& child : engine.scenes().runningScene()->getChildren()) {
        gates += dynamic_cast<ParentalGate*>(child.get()) != nullptr;
    }
    EXPECT_EQ(gates, 1);
}

TEST_F(ParentalGateTest, TheSumChangesAtEachShowingAndRepeatsForTheSameSeed) {
    auto sums = [this] {
        std::vector<int> out;
        resetGameState();
        engine.random().reseed(42);
        show(Mainscreen::createScene());
        for (int i = 0; i < 40; ++i) {
            navigation::openStorePage();
            frames(1);
            ParentalGate* g = gate();
            EXPECT_TRUE(g);
            EXPECT_GE(g->first(), 11);
            EXPECT_LE(g->first(), 59);
            EXPECT_GE(g->second(), 2);
            EXPECT_LE(g->second(), 9);
            EXPECT_GE(g->answer(), 10);  // two digits to type, always
            EXPECT_LE(g->answer(), 99);
            out.push_back(g->first() * 100 + g->second());
            key();
        }
        return out;
    };
    const std::vector<int> once = sums();
    for (std::size_t i = 1; i < once.size(); ++i) {
        EXPECT_NE(once[i], once[i - 1]);
    }
    EXPECT_EQ(sums(), once);
}

// Real play seeds the gate from the platform's entropy at each launch: the
// first sum changes from launch to launch. Unseeded (scripts, tests, random
// play) every launch asks the same first sum.
TEST_F(ParentalGateTest, RealPlayAsksOtherSumsAtEachLaunchScriptsTheSame) {
    auto firstSum = [this](bool realPlay) {
        resetGameState();
        engine.random().reseed(1);
        if (realPlay) {
            seedGateSums(launchEntropy());
        }
        show(Mainscreen::createScene());
        navigation::openStorePage();
        frames(1);
        const int sum = gate() ? gate()->first() * 100 + gate()->second() : -1;
        key();
        return sum;
    };
    const int scripted = firstSum(false);
    EXPECT_EQ(firstSum(false), scripted);
    std::set<int> seen;
    for (int launch = 0; launch < 6; ++launch) {
        seen.insert(firstSum(true));
    }
    // Six launches asking one sum would be a 1-in-10^13 chance.
    EXPECT_GT(seen.size(), 1u);
    EXPECT_EQ(seen.count(-1), 0u);
    EXPECT_EQ(firstSum(false), scripted);  // the reset leaves the entropy behind
}

struct GatingHost : HeadlessHostBridge {
    bool gatesLinks() const override { return true; }
};

TEST_F(ParentalGateTest, AHostWithItsOwnGateGetsTheAddressAtOnce) {
    engine.setHost(std::make_unique<GatingHost>());
    show(Mainscreen::createScene());
    tap(kMoreApps);
    seconds(0.8);
    EXPECT_FALSE(gate());
    EXPECT_EQ(urls(), 1);
}

// A child tapping at random through the gate, 100,000 times (plain build): each attempt
// taps until the gate closes. Two tappers: anywhere on the board, and one
// that always hits one of the gate's twelve buttons (the hardest case).
struct RandomTapper : ParentalGateTest {
#ifdef __SANITIZE_ADDRESS__
    // Under the sanitizers a tenth checks the memory just as well, 30 times slower.
    static constexpr int kAttempts = 10000;
#else
    static constexpr int kAttempts = 100000;
#endif
    int passes(bool onButtons, std::uint64_t seed) {
        show(Scene::create("Tapper"));
        const Vec2 buttons[12] = {
            ParentalGate::keyPoint(0), ParentalGate::keyPoint(1), ParentalGate::keyPoint(2),
            ParentalGate::keyPoint(3), ParentalGate::keyPoint(4), ParentalGate::keyPoint(5),
            ParentalGate::keyPoint(6), ParentalGate::keyPoint(7), ParentalGate::keyPoint(8),
            ParentalGate::keyPoint(9), ParentalGate::okPoint(),   ParentalGate::closePoint()};
        const Rect board{162, 114, 700, 540};
        Random taps(seed);
        int passed = 0;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            navigation::openStorePage();
            if (!gate()) {
                ADD_FAILURE() << "no gate at attempt " << attempt;
                break;
            }
            while (gate()) {
                const Vec2 p = onButtons ? buttons[taps.nextU32() % 12]
                                         : Vec2{board.origin.x + taps.next01() * board.size.width,
                                                board.origin.y + taps.next01() * board.size.height};
                engine.input().queueTouch(TouchPhase::Began, 0, p);
                engine.input().queueTouch(TouchPhase::Ended, 0, p);
                frames(1);
            }
            passed += traced("gate", "passed");
            engine.trace().clear();
        }
        EXPECT_EQ(platform.openedUrls().size(), static_cast<std::size_t>(passed));
        std::printf("random taps %s: %d of %d attempts passed\n",
                    onButtons ? "on the buttons" : "on the board", passed, kAttempts);
        return passed;
    }
};

TEST_F(RandomTapper, AnywhereOnTheBoardPassesUnderOnceInAThousandAttempts) {
    EXPECT_LT(passes(false, 3), kAttempts / 1000);
}

TEST_F(RandomTapper, AlwaysOnAButtonPassesUnderOnceInAThousandAttempts) {
    EXPECT_LT(passes(true, 7), kAttempts / 1000);
}

}  // namespace
