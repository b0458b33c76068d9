// The cooking view frame on a small view of the tests' own: the drag
// protocol, hand-over, back key, hints, bursts and the settings panel.
// Sections: the test view and its fixture; the drag protocol (a miss, the
// current step's prop, a pending success, the flourishes); the more-apps
// button, the back key, hints and bursts; the settings panel; each view's
// order of its common pictures.
#include "shared/ViewFrame.h"
#include "app/GameState.h"
#include "app/SceneRouter.h"
#include "engine/Actions.h"
#include "engine/ParticleSystem.h"
#include "engine/RenderTarget.h"
#include "engine/Texture.h"
#include "shared/Dishes.h"
#include "shared/ParentalGate.h"
#include "shared/setting_penal.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;
using testing_support::GameFixture;

namespace {

// Two steps: the salt jar, then the jug, each dropped on the bowl; a jug that
// slides in after the first step. Its steps run on the frame's step table.
class TestView : public Layer {
public:
    static constexpr const char* kName = "TestView";
    static constexpr Vec2 kSaltHome{200, 300};
    static constexpr Vec2 kJugHome{850, 300};

    static std::unique_ptr<TestView> create() {
        std::unique_ptr<TestView> v(new TestView);
        v->frame.build(*v, kName);
        v->frame.addCommonPictures({"vadapav.png"});
        v->bowl = v->frame.prop("Common_Bowl_Front.png", 506, 280, 2);
        v->salt = v->frame.prop("Common_salt.png", kSaltHome.x, kSaltHome.y, 2);
        v->jug = v->frame.prop("Common_Jug_icon.png", 1100, kJugHome.y, 2);
        for (int step : {1, 2}) {
            Sprite* prop = step == 1 ? v->salt : v->jug;
            v->frame.steps.at(step, prop)
                .onto(*v->bowl)
                .home(step == 1 ? kSaltHome : kJugHome)
                .then([p = v.get(), prop](Vec2 at) { p->hit(prop, at); });
        }
        v->frame.listenToSteps();
        return v;
    }
    static std::unique_ptr<Scene> createScene() { return sceneWith<TestView>(); }

    void hit(Sprite* prop, Vec2 p) {
        ++hits;
        prop->runAction(moveTo(0.5, {1200, p.y}));
        if (frame.seqNo() == 1) {
            jug->runAction(sequence(delay(1.0), moveTo(0.5, kJugHome)));
        }
        frame.after("changeSeqNo", 2.0f, [this] { frame.advanceStep(3, 0.5f); });
    }

    ViewFrame frame;
    Sprite* bowl = nullptr;
    Sprite* salt = nullptr;
    Sprite* jug = nullptr;
    int hits = 0;
};

struct ViewFrameTest : ::testing::Test, GameFixture {
    TestView* view = nullptr;
    void SetUp() override {
        show(TestView::createScene());
        view = layer<TestView>();
    }
};

TEST_F(ViewFrameTest, BuildsTheOverlaysAndCommonPictures) {
    EXPECT_EQ(view->frame.seqNo(), 1);
    EXPECT_FALSE(view->frame.isDragging());
    EXPECT_EQ(view->frame.settingsPanel->getLocalZOrder(), 100);
    EXPECT_EQ(view->frame.particleLayer->getLocalZOrder(), 100);
    EXPECT_EQ(view->frame.hintLayer->getLocalZOrder(), 50);
    EXPECT_EQ(view->frame.moreAppsButton->getPosition(), Vec2(964, 708));
    EXPECT_FALSE(engine.settings().getBool("rectads", true));
    EXPECT_TRUE(engine.input().isEnabled());
}

TEST_F(ViewFrameTest, AMissSendsThePropHomeOnItsEasingAndKeepsTheStep) {
    drag(TestView::kSaltHome, {700, 650});
    EXPECT_FALSE(view->frame.isDragging());
    EXPECT_EQ(traced("sound", "tool_pick_up.mp3"), 1);
    EXPECT_TRUE(logged("Vec2(POSX*700,POSY*650)"));
    EXPECT_GT(view->salt->numberOfRunningActions(), 0);
    tap(view->salt->getPosition());  // on its way home: not pickable
    EXPECT_FALSE(view->frame.isDragging());
    seconds(0.3);
    EXPECT_EQ(view->salt->getPosition(), TestView::kSaltHome);
    EXPECT_EQ(view->frame.seqNo(), 1);
    EXPECT_EQ(view->hits, 0);
}

TEST_F(ViewFrameTest, OnlyTheCurrentStepsIdlePropIsPickedAndAHitAdvancesAfterItsDelay) {
    tap(TestView::kJugHome);  // a later step's prop (not there yet anyway)
    EXPECT_EQ(traced("sound", "tool_pick_up.mp3"), 0);
    drag(TestView::kSaltHome, {506, 280});
    EXPECT_EQ(view->hits, 1);
    EXPECT_EQ(view->salt->getLocalZOrder(), 4);
    seconds(1.2);  // the jug is sliding in: not pickable yet
    down(view->jug->getPosition());
    EXPECT_FALSE(view->frame.isDragging());
    up(view->jug->getPosition());
    seconds(0.8);
    EXPECT_EQ(view->frame.seqNo(), 2);
    drag(TestView::kJugHome, {506, 280});
    EXPECT_EQ(view->hits, 2);
    seconds(2.0);
    EXPECT_EQ(view->frame.seqNo(), 3);
    seconds(0.5);
    EXPECT_TRUE(logged("TestView has no next view"));  // the hand-over asks the router
}

TEST_F(ViewFrameTest, NoPickUpWhileAStepsSuccessIsPending) {
    // The jug is home early here: without the guard it could be dropped
    // during the salt's success and the step would run twice.
    view->jug->setPosition(TestView::kJugHome);
    drag(TestView::kSaltHome, {506, 280});
    view->salt->stopAllActions();
    view->salt->setPosition(TestView::kSaltHome);
    drag(TestView::kSaltHome, {506, 280});
    EXPECT_EQ(view->hits, 1);
    seconds(2.0);
    EXPECT_EQ(view->frame.seqNo(), 2);
}

// The motion that answers the finger is drawn over the rest transform: the
// box a touch or a drop is tested against never moves, a waiting prop that
// bobs can be picked up at once, and every motion ends at rest.
TEST_F(ViewFrameTest, TheIdleBobPopMissAndLandingNeverMoveAHitAndEndAtRest) {
    const Rect rest = view->salt->getBoundingBox();
    auto atRest = [&] {
        const Rect box = view->salt->getBoundingBox();
        return box.origin == rest.origin && box.size == rest.size;
    };
    bool bobbed = false;
    for (int i = 0; i < 120; ++i) {  // the waiting step's prop breathes
        frames(1);
        bobbed = bobbed || !view->salt->pose().isRest();
        ASSERT_TRUE(atRest());
    }
    EXPECT_TRUE(bobbed);
    EXPECT_EQ(view->salt->numberOfRunningActions(), 0);
    EXPECT_TRUE(view->jug->pose().isRest());  // a later step's prop keeps still
    down(view->salt->getPosition());          // mid-bob: picked up at once
    EXPECT_TRUE(view->frame.isDragging());
    EXPECT_FALSE(view->salt->pose().isRest());  // the pop: a crouch first ...
    frames(1);
    EXPECT_LT(view->salt->pose().scaleY, 1.0f);
    EXPECT_GT(view->salt->pose().scaleX, 1.0f);
    float tallest = 0;
    for (int i = 0; i < 12; ++i) {  // ... then a stretch up past the held pose
        frames(1);
        tallest = std::max(tallest, view->salt->pose().scaleY);
        ASSERT_TRUE(atRest());
    }
    EXPECT_GT(tallest, 1.2f);
    seconds(0.5);  // held: it stays lifted, with its shadow and glow round it
    EXPECT_GT(view->salt->pose().scaleX, 1.05f);
    EXPECT_NE(view->salt->getChildByName("liftShadow"), nullptr);
    EXPECT_NE(view->salt->getChildByName("liftGlow"), nullptr);
    EXPECT_TRUE(atRest());
    const Rect bowl = view->bowl->getBoundingBox();
    EXPECT_TRUE(view->bowl->hasFlourish());  // where it should go swells and glows, its box the same
    EXPECT_NE(view->bowl->getChildByName("targetGlow"), nullptr);
    EXPECT_EQ(view->bowl->getBoundingBox().origin, bowl.origin);
    move({700, 650});
    up({700, 650});  // a miss: it wobbles on its way home
    frames(1);
    EXPECT_NE(view->salt->pose().rotation, 0.0f);
    seconds(0.45);
    EXPECT_TRUE(view->bowl->pose().isRest());      // let go: the target is quiet again
    EXPECT_EQ(view->salt->pose().rotation, 0.0f);  // home: the wobble is over (it may bob again)
    EXPECT_LT(view->salt->pose().scaleX, 1.02f);   // no lift left (at most a breath of the bob)
    frames(1);                                     // the shadow leaves at the frame's safe point
    EXPECT_EQ(view->salt->getChildByName("liftShadow"), nullptr);
    EXPECT_TRUE(atRest());
    drag(TestView::kSaltHome, {506, 280});  // a good drop: the landing squash and its puff
    frames(1);
    EXPECT_FALSE(view->salt->pose().isRest());
    EXPECT_EQ(view->salt->getChildByName("liftGlow"), nullptr);
    auto puffs = [&] {
        int n = 0;
        for (const auto& c : view->getChildren()) {
            const auto* ps = dynamic_cast<const ParticleSystem*>(c.get());
            n += ps && ps->getTexture() && ps->getTexture()->name() == "particle_poof.png";
        }
        return n;
    };
    EXPECT_EQ(puffs(), 1);
    EXPECT_NE(testing_support::childShowing(*view, "drop_thump.png"), nullptr);  // with its impact marks
    float flattest = 1, springiest = 1;  // squashed flat on the contact, then springing up
    for (int i = 0; i < 12; ++i) {
        flattest = std::min(flattest, view->salt->pose().scaleY);
        springiest = std::max(springiest, view->salt->pose().scaleY);
        frames(1);
    }
    EXPECT_LT(flattest, 0.9f);
    EXPECT_GT(springiest, 1.04f);
    seconds(0.2);
    EXPECT_TRUE(view->salt->pose().isRest());
    seconds(0.5);
    EXPECT_EQ(puffs(), 0);  // the puff and the marks are over and gone
    EXPECT_EQ(testing_support::childShowing(*view, "drop_thump.png"), nullptr);
    EXPECT_EQ(view->hits, 1);
}

TEST_F(ViewFrameTest, MoreAppsSilencesInputAndOpensThePageAfter08Seconds) {
    tap({964, 708});
    EXPECT_FALSE(engine.input().isEnabled());
    key();  // input off: the back key is dead too
    EXPECT_EQ(sceneName(), "TestView");
    seconds(0.8);
    EXPECT_TRUE(engine.input().isEnabled());
    // The call comes now; the grown-ups' gate stands before the page.
    ASSERT_TRUE(ParentalGate::showing());
    const int answer = ParentalGate::showing()->answer();
    for (Vec2 p : {ParentalGate::keyPoint(answer / 10), ParentalGate::keyPoint(answer % 10),
                   ParentalGate::okPoint()}) {
        tap(p);
    }
    EXPECT_EQ(platform.openedUrls().size(), 1u);
}

TEST_F(ViewFrameTest, TheBackKeyLeavesAtOnceAndPendingTimersNeverFire) {
    drag(TestView::kSaltHome, {506, 280});
    key();
    EXPECT_EQ(whichLevelSelected, 1);
    seconds(3);
    EXPECT_EQ(sceneName(), "Levelscreen");
    EXPECT_EQ(traced("sound", "success_playful_13.mp3"), 0);
}

TEST_F(ViewFrameTest, HintsParkHideAndReplaceEachOther) {
    Hint* hint = view->frame.hintLayer;
    const Vec2 parked = hint->parked();
    hint->OneWayHint(2.0f, {100, 100}, {500, 500});
    seconds(1.9);
    EXPECT_EQ(hint->hand()->getPosition(), parked);
    seconds(0.2);
    EXPECT_NE(hint->hand()->getPosition(), parked);
    hint->pressHint(0, {300, 300});
    frames(10);
    EXPECT_EQ(hint->hand()->getPosition(), Vec2(300, 300));
    EXPECT_LT(hint->hand()->getScaleX(), 1.0f);
    hint->HideHandHint();
    EXPECT_EQ(hint->hand()->getPosition(), parked);
    EXPECT_LT(hint->hand()->getScaleX(), 1.0f);  // hiding keeps the scale
    hint->OneWayHint(1.0f, {1, 1}, {2, 2});
    hint->HideHandHint();  // during the delay: never shown
    seconds(2);
    EXPECT_EQ(hint->hand()->getPosition(), parked);
    hint->ShowRoundHint(0, {50, 50});
    hint->ShowRoundHint(0, {60, 60});
    EXPECT_EQ(hint->ring()->numberOfRunningActions(), 2);  // no guard on the ring
}

TEST_F(ViewFrameTest, OnePendingBurstFiresAtTheLatestPoint) {
    Particle* layer = view->frame.particleLayer;
    layer->showParticle({100, 100}, false, 1.8f);
    seconds(1.0);
    layer->showParticle({400, 300}, false, 0.2f);
    seconds(0.75);
    EXPECT_EQ(traced("sound", "success_playful_13.mp3"), 0);
    seconds(0.1);
    EXPECT_EQ(traced("sound", "success_playful_13.mp3"), 1);
    std::vector<const Node*> bursts;
    for (const auto& c : layer->getChildren()) {
        if (dynamic_cast<ParticleSystem*>(c.get())) {
            bursts.push_back(c.get());
        }
    }
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->getPosition(), Vec2(400, 300));
}

// The burst is born on a ring round the result and flies outward, so the
// result it rewards always shows; its accent is a second system beside it,
// and a ring flash with glints round it; all but the burst end by themselves
// and leave the layer (which goes with the view). The result hops for joy
// over its rest transform and ends at rest.
TEST_F(ViewFrameTest, TheBurstLeavesItsResultClearTheResultHopsAndTheFlourishesEndAndGo) {
    const Vec2 at = view->bowl->getPosition();
    const Rect bowl = view->bowl->getBoundingBox();
    Particle* layer = view->frame.particleLayer;
    view->frame.celebrate(at, 0, Particle::Accent::Sparks);
    auto* canvas = view->addChild(RenderTarget::create(1024, 768), -100);
    canvas->setPosition(512, 384);
    canvas->setVisible(false);
    auto opaqueNearResult = [&](ParticleSystem* ps) {
        canvas->beginWithClear({0, 0, 0, 0});
        canvas->drawNode(*ps);
        canvas->end();
        int n = 0;
        for (int y = -85; y <= 85; y += 5) {
            for (int x = -85; x <= 85; x += 5) {
                if (x * x + y * y <= 85 * 85 &&
                    canvas->pixel(static_cast<int>(at.x) + x, 767 - static_cast<int>(at.y) - y).a > 0) {
                    ++n;
                }
            }
        }
        return n;
    };
    frames(2);
    auto system = [&](const char* texture) -> ParticleSystem* {
        for (const auto& c : layer->getChildren()) {
            auto* ps = dynamic_cast<ParticleSystem*>(c.get());
            if (ps && ps->getTexture()->name() == texture) {
                return ps;
            }
        }
        return nullptr;
    };
    ParticleSystem* burst = system("particle_fruit.png");
    ASSERT_TRUE(burst && system("particle_star.png"));
    ASSERT_NE(layer->getChildByName(Particle::kFlourishName), nullptr);
    EXPECT_TRUE(view->bowl->hasFlourish());  // the result hops
    float highest = 0;
    for (int f = 0; f < 45; ++f) {  // the whole emission and after
        ASSERT_EQ(opaqueNearResult(burst), 0) << "frame " << f;
        highest = std::max(highest, view->bowl->pose().offset.y);
        ASSERT_EQ(view->bowl->getBoundingBox().origin, bowl.origin);
        frames(1);
    }
    EXPECT_GT(highest, 8.0f);
    EXPECT_TRUE(view->bowl->pose().isRest());
    const Node* chef = view->getChildByName(ViewFrame::kStepChefName);  // the chef pops up and cheers
    ASSERT_NE(chef, nullptr);
    EXPECT_TRUE(chef->isVisible());
    EXPECT_GT(chef->getScaleX(), 0.5f);
    seconds(1.5);
    EXPECT_FALSE(chef->isVisible());             // and ducks away
    ASSERT_EQ(layer->getChildren().size(), 1u);  // the accent and the flash are done and gone
    EXPECT_EQ(layer->getChildren()[0].get(), burst);
    EXPECT_TRUE(burst->isFinished());
}

TEST_F(ViewFrameTest, SettingsPanelTagsBusyOpenAndClose) {
    setting_penal* panel = view->frame.settingsPanel;
    const Vec2 corner = panel->corner();
    const Vec2 home{150, corner.y}, list{240, corner.y};
    EXPECT_EQ(panel->button(1)->getTag(), 10);
    for (int i = 2; i <= 4; ++i) {
        EXPECT_EQ(panel->button(i)->getTag(), 100);
    }
    tap(corner);  // busy for the first 1.5 s
    EXPECT_FALSE(panel->isMenuOpen());
    seconds(1.5);
    tap(home);  // closed: the item is inert (and not there)
    tap(corner);
    EXPECT_TRUE(panel->isMenuOpen());
    EXPECT_TRUE(panel->isBusy());
    seconds(0.6);
    EXPECT_EQ(panel->button(2)->getPosition(), home);
    EXPECT_EQ(panel->button(3)->getTag(), 10);
    // Out, the more-apps item wears its star (it reads apart from the
    // corner's more-apps button).
    auto star = [&] { return panel->button(4)->getChildByName(setting_penal::kStarName); };
    ASSERT_NE(star(), nullptr);
    EXPECT_TRUE(star()->isVisible());
    const Rect rail = panel->tray()->getBoundingBox();  // the rail they slid out on, under them all
    EXPECT_LT(rail.minX(), panel->button(1)->getPosition().x);
    EXPECT_GT(rail.maxX(), panel->button(4)->getPosition().x);
    tap(corner);  // still busy (0.8 s)
    EXPECT_TRUE(panel->isMenuOpen());
    seconds(0.3);
    tap(corner);
    EXPECT_FALSE(panel->isMenuOpen());
    seconds(0.6);
    EXPECT_EQ(panel->button(2)->getPosition(), corner);
    EXPECT_EQ(panel->button(2)->getTag(), 100);
    EXPECT_FALSE(star()->isVisible());  // tucked away, nothing shows past the menu button
    EXPECT_EQ(panel->tray()->getScaleX(), 0);
    // An eating view's open leaves the menu marked closed: the next press
    // opens again.
    panel->Setting_btn_effect_Open();
    seconds(0.9);
    tap(corner);
    EXPECT_TRUE(panel->isMenuOpen());
    seconds(0.9);
    tap(list);
    seconds(0.3);
    EXPECT_EQ(sceneName(), "TestView");
    seconds(0.2);
    EXPECT_EQ(sceneName(), "Levelscreen");  // without a fade
    EXPECT_EQ(whichLevelSelected, 1);
}

TEST_F(ViewFrameTest, HomeLeavesWithoutAFadeAndTheNextButtonIsAbsentOnTheLastDish) {
    setting_penal* panel = view->frame.settingsPanel;
    panel->Touch_true();
    panel->Setting_btn_effect_Open();
    seconds(0.6);
    tap({150, panel->corner().y});
    seconds(0.25);
    EXPECT_EQ(sceneName(), "Mainscreen");
    EXPECT_EQ(whichLevelSelected, 0);

    whichLevelSelected = dishes::kAll[dishes::kCount - 1].routeCode;
    show(TestView::createScene());
    seconds(1.6);
    tap({970, 130});  // a button at scale 0 is never hit
    EXPECT_FALSE(isExitShow);
}

}  // namespace

// Each cooking view creates its common pictures in its own order: where the
// more-apps button comes among the title and the table is part of it.
TEST(ViewPicturesTest, TheMoreAppsButtonIsCreatedWhereEachViewPutsIt) {
    GameFixture fix;
    const std::string more = "more-apps.png", table = "Common_Table.png";
    struct Case {
        const char* view;
        std::vector<std::string> order;  // title, more-apps and table as created
    };
    const Case cases[] = {
        {"VadaPav_View_1", {"vadapav.png", table, more}},
        {"VadaPav_View_2", {"vadapav.png", table, more}},
        {"VadaPav_View_3", {"vadapav.png", table, more}},
        {"VadaPav_View_4", {"vadapav.png", table, more}},
        {"SamosaView_1", {"samosa.png", table, more}},
        {"SamosaView_2", {"samosa.png", table, more}},
        {"SamosaView_3", {"samosa.png", table, more}},
        {"SamosaView_4", {"samosaTitle.png", more, table}},
        {"SamosaView_5", {more, "samosa.png", table}},
        {"SamosaView_6", {"samosaTitle.png", more, table}},
        {"SamosaView_7", {"samosaTitle.png", more, table}},
        {"PaniPuriView_1", {table, "panipuri.png", more}},
        {"PaniPuriView_2", {"panipuri.png", more, table}},
        {"PaniPuriView_3", {"panipuri.png", more, table}},
        {"PaniPuriView_4", {"panipuri.png", more, table}},
        {"PaniPuriView_5", {"panipuri.png", more, table}},
        {"PaniPuriView_6", {"panipuri.png", more, table}},
        {"DabeliView", {"dabeli.png", more, table}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        const std::unique_ptr<Scene> scene = SceneRouter::sceneFor(c.view);
        ASSERT_NE(scene, nullptr);
        std::vector<std::string> order;
        // Children in the order they were created: nothing has been drawn yet.
        for (const auto& child : scene->getChildren().front()->getChildren()) {
            const auto* s = dynamic_cast<const Sprite*>(child.get());
            const std::string name = s ? testing_support::picture(s) : std::string();
            const bool common = name == more || name == table ||
                                std::find(c.order.begin(), c.order.end(), name) != c.order.end();
            if (common && std::find(order.begin(), order.end(), name) == order.end()) {
                order.push_back(name);
            }
        }
        EXPECT_EQ(order, c.order);
    }
}
