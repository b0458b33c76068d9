// Start-up, the title screen, the popups and the loading screen's route.
// Index: the screen profile; launch and the title; the next-dish popup
// (NextDishTest); the loading screen and input after a change; changes
// under way and the vegetable cycle; the loading screen's keys and route;
// settings writes; a dish waiting for its assets.
#include "app/Application.h"
#include "app/GameState.h"
#include "app/SceneRouter.h"
#include "app/ScreenProfile.h"
#include "engine/Actions.h"
#include "recipes/bhelpuri/BhelPuriView_1.h"
#include "recipes/dabeli/DabeliView.h"
#include "recipes/samosa/SamosaView_4.h"
#include "recipes/samosa/SamosaView_6.h"
#include "recipes/vadapav/VadaPav_View_1.h"
#include "screens/Levelscreen.h"
#include "screens/Mainscreen.h"
#include "shared/ExitPopoupView.h"
#include "shared/LoadingScreen.h"
#include "shared/ParentalGate.h"
#include "shared/setting_penal.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace engine;
using testing_support::GameFixture;

namespace {

// The node named name anywhere under n, or nullptr.
const Node* findNamed(const Node& n, const std::string& name) {
    for (const auto& c : n.getChildren()) {
        if (c->getName() == name) {
            return c.get();
        }
        if (const Node* found = findNamed(*c, name)) {
            return found;
        }
    }
    return nullptr;
}

TEST(ScreenProfileTest, ExactSizesSetTheProfileAndTheInset) {
    struct Case {
        float w, h;
        bool phone;
        int inset;
    };
    const Case cases[] = {
        {1334, 750, true, 60}, {750, 1334, true, 60}, {960, 640, true, 0},    {480, 320, true, 0},
        {1920, 320, true, 0},  {320, 1920, false, 0}, {1920, 1080, false, 0}, {1280, 720, false, 0},
        {640, 1136, true, 0},  {1024, 768, false, 0}, {768, 768, false, 0},
    };
    for (const Case& c : cases) {
        resetGameState();
        applyScreenProfile(c.w, c.h);
        EXPECT_EQ(isIphone5, c.phone) << c.w << "x" << c.h;
        EXPECT_EQ(i5_Width, c.inset) << c.w << "x" << c.h;
    }
}

struct ShellTest : ::testing::Test, GameFixture {};

TEST_F(ShellTest, LaunchNamesTheWindowSetsTheFrameAndShowsTheTitle) {
    backends::HeadlessPlatform phone;
    phone.setScreenSize(1334, 750);
    Engine e(phone);
    e.setAssetRoot(QCHEF_ASSET_DIR);
    resetGameState();
    Application app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(phone.windowTitle(), "Zorbaquill");
    EXPECT_FALSE(e.scenes().isDisplayStats());
    EXPECT_DOUBLE_EQ(e.scenes().getAnimationInterval(), 1.0 / 60.0);
    EXPECT_TRUE(isIphone5);
    EXPECT_EQ(i5_Width, 60);
    EXPECT_EQ(e.scenes().getWinSize(), Size(1024, 768));  // factors are 1 on every screen
    EXPECT_EQ(e.scenes().runningScene()->getName(), "Mainscreen");
    auto* title = dynamic_cast<Mainscreen*>(e.scenes().runningScene()->getChildren().front().get());
    ASSERT_TRUE(title);
    EXPECT_FLOAT_EQ(title->POSX, 1.0f);

    app.applicationDidEnterBackground();
    EXPECT_FALSE(e.scenes().isAnimating());
    auto soundsWere = [&e](const std::string& what) {
        const auto& t = e.trace().events();
        return std::count_if(t.begin(), t.end(), [&](const engine::TraceEvent& ev) {
            return ev.kind == "sounds" && ev.text == what;
        });
    };
    EXPECT_EQ(soundsWere("paused"), 1);  // the mixer fades them out (its own test)
    app.applicationWillEnterForeground();
    EXPECT_TRUE(e.scenes().isAnimating());
    EXPECT_EQ(soundsWere("resumed"), 1);
    EXPECT_EQ(e.scenes().runningScene()->getName(), "Mainscreen");  // nothing rebuilt
}

TEST_F(ShellTest, TitleButtonsAndTheQuitPopup) {
    show(Mainscreen::createScene());
    EXPECT_EQ(traced("host", "cacheInterstitial"), 1);
    EXPECT_FALSE(engine.settings().getBool("rectads", true));
    tap({60, 708});  // video
    EXPECT_EQ(traced("host", "ApplovinInterstitial"), 1);

    key();
    EXPECT_TRUE(isEndPopShow);
    EXPECT_TRUE(engine.settings().getBool("rectads"));
    EXPECT_EQ(findNamed(*layer<Mainscreen>(), ExitPopoupView::kNextDishName),
              nullptr);  // no next dish to show
    key();               // with the popup open the key does nothing more
    EXPECT_EQ(layer<Mainscreen>()->getChildren().size(), 16u);
    tap({492.5f, 301});  // play lies under the popup: only the popup hears it
    frames(40);
    EXPECT_EQ(sceneName(), "Mainscreen");
    tap({850, 202});  // no
    EXPECT_FALSE(isEndPopShow);
    EXPECT_EQ(layer<Mainscreen>()->getChildren().size(), 15u);
    key();
    EXPECT_TRUE(isEndPopShow);  // opens again after "no"
    tap({176, 202});            // yes
    EXPECT_TRUE(engine.scenes().hasEnded());
}

TEST_F(ShellTest, MoreAppsOpensTheStorePageAfterItsAnimation) {
    show(Mainscreen::createScene());
    tap({964, 708});
    frames(46);
    EXPECT_FALSE(ParentalGate::showing());
    frames(2);
    // The grown-ups' gate stands between the call and the page.
    ASSERT_TRUE(ParentalGate::showing());
    EXPECT_TRUE(platform.openedUrls().empty());
    const int answer = ParentalGate::showing()->answer();
    for (Vec2 p : {ParentalGate::keyPoint(answer / 10), ParentalGate::keyPoint(answer % 10),
                   ParentalGate::okPoint()}) {
        tap(p);
    }
    ASSERT_EQ(platform.openedUrls().size(), 1u);
    EXPECT_NE(platform.openedUrls()[0].find("http"), std::string::npos);
}

TEST_F(ShellTest, PlayFadesToTheDishList) {
    show(Mainscreen::createScene());
    tap({492.5f, 301});
    EXPECT_EQ(whichLevelSelected, 1);
    seconds(0.6);
    EXPECT_EQ(sceneName(), "Levelscreen");
    EXPECT_EQ(traced("host", "showInterstitial"), 1);
}

TEST_F(ShellTest, VideoButtonMovesLeftOnThe1334Profile) {
    i5_Width = 60;
    show(Mainscreen::createScene());
    const auto* title = layer<Mainscreen>();
    ASSERT_TRUE(title);
    bool found = false;
    for (const auto& c : title->getChildren()) {
        auto* s = dynamic_cast<Sprite*>(c.get());
        if (s && s->getTexture()->name() == "videoBtn.png") {
            EXPECT_FLOAT_EQ(s->getPositionX(), 0);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

// A cooking view whose next-dish popup is open.
struct NextDishTest : ShellTest {
    void openPopup() {
        whichLevelSelected = 2;
        show(VadaPav_View_1::createScene());
        seconds(1.6);  // the panel takes touches after 1.5 s
        tap({970, 130});
        EXPECT_TRUE(isExitShow);
    }
};

TEST_F(NextDishTest, NoClosesAndYesRoutesToTheNextDishThroughTheLoadingScreen) {
    openPopup();
    EXPECT_TRUE(engine.settings().getBool("rectads"));
    // It shows the dish that comes next.
    const auto* next =
        dynamic_cast<const Sprite*>(findNamed(*layer<VadaPav_View_1>(), ExitPopoupView::kNextDishName));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(testing_support::picture(next), "FoodIcon_2.png");
    tap({850, 202});
    EXPECT_FALSE(isExitShow);
    EXPECT_FALSE(engine.settings().getBool("rectads", true));

    tap({970, 130});
    ASSERT_TRUE(isExitShow);
    tap({176, 202});  // yes: dabeli (2) -> vada pav (3)
    EXPECT_TRUE(isLoadingScreen);
    EXPECT_EQ(whichLevelSelected, 3);
    EXPECT_EQ(traced("sound", "fombrick_loading.mp3"), 1);
    seconds(5.9);
    EXPECT_EQ(sceneName(), "VadaPav_View_1");  // still the old one
    seconds(0.2);
    EXPECT_TRUE(engine.scenes().isFading());
    seconds(0.6);
    EXPECT_EQ(sceneName(), "VadaPav_View_1");
    EXPECT_FALSE(engine.scenes().isFading());
    EXPECT_FALSE(isLoadingScreen);
    EXPECT_FALSE(isExitShow);

    // The second loading screen of the run is silent.
    tap({970, 130});
    seconds(1.6);
    tap({970, 130});
    tap({176, 202});
    EXPECT_EQ(traced("sound", "fombrick_loading.mp3"), 1);
}

// The back key closes the topmost popup first: the grown-ups' gate over the
// next-dish popup, then the popup (as "no" does), and only then leaves.
TEST_F(NextDishTest, TheBackKeyClosesThePopupFirstAndTheNextOneLeaves) {
    openPopup();
    key();
    EXPECT_FALSE(isExitShow);
    EXPECT_FALSE(engine.settings().getBool("rectads", true));
    seconds(0.6);
    EXPECT_EQ(sceneName(), "VadaPav_View_1");
    EXPECT_FALSE(engine.scenes().isFading());

    tap({970, 130});  // the panel answers again
    ASSERT_TRUE(isExitShow);
    tap({964, 708});  // the view's more-apps under the popup: the gate in 0.8 s
    seconds(0.9);
    ASSERT_NE(ParentalGate::showing(), nullptr);
    key();
    EXPECT_EQ(ParentalGate::showing(), nullptr);
    EXPECT_TRUE(isExitShow);
    key();
    EXPECT_FALSE(isExitShow);
    seconds(0.6);
    EXPECT_EQ(sceneName(), "VadaPav_View_1");
    key();
    seconds(0.6);
    EXPECT_EQ(sceneName(), "Levelscreen");
}

TEST_F(NextDishTest, LeavingWithThePopupOpenDoesNotTrapTheTitleScreen) {
    whichLevelSelected = 2;
    show(DabeliView::createScene());
    seconds(1.6);
    tap({970, 130});
    ASSERT_TRUE(isExitShow);
    key(KeyCode::Other);  // any other key leaves the dabeli view, the popup still up
    seconds(0.6);
    EXPECT_EQ(sceneName(), "Levelscreen");
    EXPECT_FALSE(isExitShow);
    key();  // to the title
    seconds(0.6);
    ASSERT_EQ(sceneName(), "Mainscreen");
    key();
    ASSERT_TRUE(isEndPopShow);
    tap({850, 202});  // "no" must still work
    EXPECT_FALSE(isEndPopShow);
    key();
    tap({176, 202});
    EXPECT_TRUE(engine.scenes().hasEnded());
}

TEST_F(ShellTest, LoadingScreenRoutesByCodeAndStaysOnAnUnknownCode) {
    struct Case {
        int code;
        const char* scene;
    };
    for (const Case& c :
         {Case{0, "Mainscreen"}, Case{1, "Levelscreen"}, Case{3, "VadaPav_View_1"}, Case{9, "Test"}}) {
        auto scene = Scene::create("Test");
        auto* loading = scene->addChild(LoadingScreen::create());
        show(std::move(scene));
        whichLevelSelected = c.code;
        isLoadingScreen = true;
        frames(359);
        EXPECT_LT(loading->progressBar()->getPercentage(), 100.0f);
        seconds(1.0);
        EXPECT_EQ(sceneName(), c.scene) << c.code;
        EXPECT_FALSE(isLoadingScreen) << c.code;  // cleared 0.4 s after the route, whatever the code
    }
}

}  // namespace

namespace {

// No screen inherits input that the one before it switched off: every
// screen and view switches it on when it is built.
TEST_F(ShellTest, EveryScreenAndViewSwitchesInputOnWhenBuilt) {
    for (const SceneRouter::Entry& e : SceneRouter::classes()) {
        engine.input().setEnabled(false);
        auto scene = e.factory();
        ASSERT_TRUE(scene) << e.className;
        EXPECT_TRUE(engine.input().isEnabled()) << e.className;
    }
    engine.input().setEnabled(false);
    auto loading = LoadingScreen::create();
    EXPECT_TRUE(engine.input().isEnabled()) << "LoadingScreen";
}

// The view's more-apps button switches input off for 0.8 s; a panel button
// that replaces the view before then must not leave the next screen deaf.
TEST_F(ShellTest, LeavingThroughThePanelRightAfterMoreAppsLeavesInputOn) {
    struct Case {
        Vec2 button;  // the panel item, open
        const char* scene;
    };
    for (const Case& c : {Case{{150, 708}, "Mainscreen"}, Case{{240, 708}, "Levelscreen"}}) {
        whichLevelSelected = 3;
        show(VadaPav_View_1::createScene());
        seconds(1.6);     // the panel takes touches after 1.5 s
        tap({60, 708});   // the menu opens
        seconds(0.9);     // busy for 0.8 s; the items are out
        tap(c.button);    // home after 0.2 s, dish list after 0.4 s
        tap({964, 708});  // the view's more-apps: input off, on again in 0.8 s
        EXPECT_FALSE(engine.input().isEnabled());
        seconds(0.5);
        ASSERT_EQ(sceneName(), c.scene);
        seconds(1.0);
        EXPECT_TRUE(engine.input().isEnabled()) << c.scene;
        key();  // the back key answers
        seconds(0.6);
        if (std::string(c.scene) == "Mainscreen") {
            EXPECT_TRUE(isEndPopShow);
        } else {
            EXPECT_EQ(sceneName(), "Mainscreen");
        }
        resetGameState();
    }
}

}  // namespace

namespace {

// The chopping views share their vegetable number across screens, but a
// dish started anew, from the dish list or the next-dish popup, chops from
// the first vegetable.
// A second change asked for while the first is under way builds nothing: a
// view's build writes "rectads", and a chopping view's hand-over moves the
// vegetable cycle, before the engine could refuse the scene.
TEST_F(ShellTest, NoSceneIsBuiltWhileAChangeIsUnderWay) {
    resetGameState();
    show(Levelscreen::createScene());
    seconds(0.6);
    SceneRouter::fadeToRoute(3);  // vada pav
    const int written = traced("setting", "rectads false");
    WHichBhel_VegCutting = 2;
    const std::function<void()> refused[] = {
        [] { SceneRouter::fadeToRoute(4); },
        [] { SceneRouter::fadeToClass(Mainscreen::kName); },
        [] { SceneRouter::fadeToNext(SamosaView_4::kName); },
    };
    for (int frame = 0; frame < 2; ++frame) {  // the change pending, then fading
        for (const auto& ask : refused) {
            ask();
        }
        EXPECT_EQ(traced("setting", "rectads false"), written) << frame;
        EXPECT_EQ(WHichBhel_VegCutting, 2) << frame;
        frames(1);
    }
    EXPECT_TRUE(logged("refused: a scene change is already under way"));
    seconds(0.6);
    EXPECT_EQ(sceneName(), VadaPav_View_1::kName);
    SceneRouter::fadeToClass(Mainscreen::kName);  // the change is over: the next one goes
    seconds(0.6);
    EXPECT_EQ(sceneName(), Mainscreen::kName);
}

TEST_F(ShellTest, ADishStartedAnewChopsFromTheFirstVegetable) {
    struct Case {
        bool fromPopup;
        int from;  // the dish list's page, or the route code of the dish left
        const char* scene;
    };
    const Case cases[] = {
        {false, 4, "BhelPuriView_1"},
        {false, 2, "SamosaView_1"},
        {true, 5, "BhelPuriView_1"},  // pani puri -> bhel puri
        {true, 3, "SamosaView_1"},    // vada pav -> samosa
    };
    for (const Case& c : cases) {
        resetGameState();
        WHichBhel_VegCutting = 3;  // left at vegetable 3 by an earlier exit
        if (c.fromPopup) {
            whichLevelSelected = c.from;
            show(SceneRouter::sceneForRoute(c.from));
            seconds(1.6);
            tap({970, 130});  // next dish
            tap({176, 202});  // yes
            seconds(6.6);
        } else {
            whichlevel = c.from;
            show(Levelscreen::createScene());
            seconds(0.5);
            tap({504.5f, 533});
            seconds(0.6);
        }
        ASSERT_EQ(sceneName(), c.scene) << c.from;
        EXPECT_EQ(WHichBhel_VegCutting, 1) << c.scene << " from " << c.from;
        if (auto* bhel = layer<BhelPuriView_1>()) {
            EXPECT_EQ(bhel->vegetableNumber(), 1);
        }
    }
}

}  // namespace

namespace {

// "Yes" on the next-dish popup wins over a step or hand-over the view had
// pending: the loading screen stays and routes to the next dish.
TEST_F(ShellTest, NextDishYesWinsOverThePendingHandOver) {
    struct Case {
        const char* view;
        int route;
        std::function<void(Layer&)> arm;  // leaves a step or hand-over pending
        const char* next;
    };
    const Case cases[] = {
        {"VadaPav_View_1", 3,
         [](Layer& l) {
             auto& v = dynamic_cast<VadaPav_View_1&>(l);
             v.frame.jumpToStep(7);
             v.changeSeqNo();  // the fade to view 2 in 0.5 s
         },
         "SamosaView_1"},
        {"SamosaView_4", 4,
         [](Layer& l) {
             auto& v = dynamic_cast<SamosaView_4&>(l);
             v.frame.jumpToStep(2);
             v.frame.after("changeSeqNo", 0.2f, [&v] { v.changeSeqNo(); });  // the next vegetable
         },
         "PaniPuriView_1"},
        {"SamosaView_6", 4,
         [](Layer& l) {
             auto& v = dynamic_cast<SamosaView_6&>(l);
             v.frame.after("moveNext", 0.2f, [&v] { v.moveNext(); });
         },
         "PaniPuriView_1"},
    };
    for (const Case& c : cases) {
        resetGameState();
        whichLevelSelected = c.route;
        show(SceneRouter::sceneFor(c.view));
        seconds(1.6);
        c.arm(*layer<Layer>());
        tap({970, 130});  // next dish
        tap({176, 202});  // yes
        ASSERT_TRUE(isLoadingScreen) << c.view;
        seconds(1.0);
        EXPECT_EQ(sceneName(), c.view);
        EXPECT_FALSE(engine.scenes().isFading()) << c.view;
        EXPECT_TRUE(isLoadingScreen) << c.view;
        EXPECT_EQ(WHichBhel_VegCutting, 1) << c.view;
        seconds(5.6);
        EXPECT_EQ(sceneName(), c.next) << c.view;
    }
}

// Touches still reach the view under the loading screen: a step it finishes
// there does not hand the view over, the loading screen routes.
TEST_F(ShellTest, AStepFinishedUnderTheLoadingScreenDoesNotHandOver) {
    resetGameState();
    whichLevelSelected = 3;
    show(SceneRouter::sceneFor("VadaPav_View_1"));
    seconds(1.6);
    tap({970, 130});  // next dish
    tap({176, 202});  // yes
    ASSERT_TRUE(isLoadingScreen);
    auto& view = *layer<VadaPav_View_1>();
    view.frame.jumpToStep(7);
    view.changeSeqNo();  // the last step: the fade to view 2 in 0.5 s
    seconds(1.0);
    EXPECT_EQ(sceneName(), "VadaPav_View_1");
    EXPECT_FALSE(engine.scenes().isFading());
    seconds(5.6);
    EXPECT_EQ(sceneName(), "SamosaView_1");
}

// While the loading screen shows, the back key only silences the sounds:
// the view under it does not leave for the dish list (DabeliView leaves on
// any key).
TEST_F(ShellTest, TheBackKeyOnTheLoadingScreenKeepsTheRoute) {
    for (const char* view : {"VadaPav_View_1", "DabeliView"}) {
        for (KeyCode k : {KeyCode::Back, KeyCode::Other}) {
            resetGameState();
            whichLevelSelected = 3;
            show(SceneRouter::sceneFor(view));
            seconds(1.6);
            tap({970, 130});  // next dish
            tap({176, 202});  // yes: vada pav (3) -> samosa (4)
            key(k);
            seconds(0.6);
            EXPECT_EQ(whichLevelSelected, 4) << view;
            EXPECT_FALSE(engine.scenes().isFading()) << view;
            EXPECT_TRUE(isLoadingScreen) << view;
            seconds(6.0);
            EXPECT_EQ(sceneName(), "SamosaView_1") << view;
        }
    }
}

}  // namespace

namespace {

// Every screen writes "rectads"; a store that cannot be written logs that
// once, not twice at every write.
TEST_F(ShellTest, ASettingsFileThatCannotBeWrittenIsLoggedOnce) {
    engine.settings().open(platform.dataDir() + "/missing/settings.txt");
    logs.clear();
    show(Mainscreen::createScene());
    show(VadaPav_View_1::createScene());
    show(Levelscreen::createScene());
    const auto lines = std::count_if(logs.begin(), logs.end(), [](const std::string& l) {
        return l.find("setting") != std::string::npos;
    });
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(engine.settings().getBool("rectads", true));  // kept in memory all the same
}

}  // namespace

// A dish chosen before its assets have arrived (a browser fetches them after
// the title's) is built only once they have; until then the router asks
// again, and the dish list stays.
TEST(DishAssetsTest, ADishWaitsUntilItsAssetsHaveArrived) {
    struct LatePlatform : backends::HeadlessPlatform {
        bool ready = false;
        std::vector<std::string> asked;
        bool assetsReady(const std::string& group) override {
            asked.push_back(group);
            return ready;
        }
    } platform;
    engine::Engine engine(platform);
    engine.setAssetRoot(QCHEF_ASSET_DIR);
    engine.setHost(std::make_unique<HeadlessHostBridge>());
    engine.scenes().setDesignResolution(1024, 768);
    resetGameState();
    engine.scenes().runWithScene(Levelscreen::createScene());
    backends::HeadlessPlatform::stepFrames(engine, 40);
    SceneRouter::fadeToRoute(2);  // dabeli
    backends::HeadlessPlatform::stepFrames(engine, 60);
    EXPECT_EQ(engine.scenes().runningScene()->getName(), Levelscreen::kName);
    ASSERT_GE(platform.asked.size(), 5u);  // asked again every few frames
    EXPECT_TRUE(std::all_of(platform.asked.begin(), platform.asked.end(),
                            [](const std::string& g) { return g == "dabeli"; }));
    platform.ready = true;
    backends::HeadlessPlatform::stepFrames(engine, 60);
    EXPECT_EQ(engine.scenes().runningScene()->getName(), DabeliView::kName);
}
