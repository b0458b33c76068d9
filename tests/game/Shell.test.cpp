// Start-up, the title screen, the popups and the loading screen's route.
#include "app/Application.h"
#include "app/GameState.h"
#include "app/ScreenProfile.h"
#include "engine/Actions.h"
#include "recipes/vadapav/VadaPav_View_1.h"
#include "screens/ExitPopoupView.h"
#include "screens/LoadingScreen.h"
#include "screens/Mainscreen.h"
#include "screens/setting_penal.h"
#include "shared/ParentalGate.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::GameFixture;

namespace {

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
    app.applicationWillEnterForeground();
    EXPECT_TRUE(e.scenes().isAnimating());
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
    key();  // with the popup open the key does nothing more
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

TEST_F(NextDishTest, LeavingWithThePopupOpenDoesNotTrapTheTitleScreen) {
    openPopup();
    key();  // the back key leaves the view with the popup still up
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
