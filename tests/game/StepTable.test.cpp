// The step table's kinds of row on a small view of the tests' own: a tap
// with a condition, two props offered in one step, success on reaching the
// target, a release anywhere, a row that stays held and a step of
// portions.
#include "engine/Actions.h"
#include "shared/ViewFrame.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace engine;
using testing_support::GameFixture;

namespace {

// The table's other kinds of row: a tap with a condition, two props offered
// in one step (one of them carries a follower that may be gone), success on
// reaching the target while carrying, and a release anywhere.
class StepsView : public Layer {
public:
    static constexpr const char* kName = "StepsView";
    static constexpr Vec2 kButton{200, 600};
    static constexpr Vec2 kLeft{200, 300};
    static constexpr Vec2 kRight{850, 300};

    static std::unique_ptr<StepsView> create() {
        std::unique_ptr<StepsView> v(new StepsView);
        v->frame.build(*v, kName);
        v->frame.addCommonPictures({"vadapav.png"});
        v->bowl = v->frame.prop("Common_Bowl_Front.png", 506, 280, 2);
        v->button = v->frame.prop("Common_salt.png", kButton, 2);
        v->left = v->frame.prop("Common_salt.png", kLeft, 2);
        v->right = v->frame.prop("Common_Jug_icon.png", kRight, 2);
        v->portion = v->frame.prop("Common_salt.png", kRight, 1);
        StepsView* p = v.get();
        auto& steps = v->frame.steps;
        steps.at(1, p->button).tap().only([p](Vec2) { return p->armed; }).then([p](Vec2) { p->done(1); });
        steps.at(2, p->left).raise(6).reaching(*p->bowl).onMissed([p](Vec2) { ++p->misses; }).then([p](Vec2) {
            p->done(2);
        });
        steps.at(2, p->right)
            .carrying([p]() -> Node* { return p->portionLeft ? p->portion : nullptr; })
            .reaching(*p->bowl)
            .then([p](Vec2) { p->done(2); });
        steps.at(3, p->left).anywhere().then([p](Vec2) { p->done(3); });
        steps.at(4, p->left)
            .onto(*p->bowl)
            .staysHeldWhen([](Vec2 at) { return at.y > 600; })
            .onMissed([p](Vec2) { ++p->misses; })
            .then([p](Vec2) { p->done(4); });
        // Three portions; the hook only counts them and never ends the step.
        steps.at(5, p->left).onto(*p->bowl).portions(p->portions, 3).then([p](Vec2) { ++p->portions; });
        v->frame.listenToSteps();
        return v;
    }
    static std::unique_ptr<Scene> createScene() { return sceneWith<StepsView>(); }

    void done(int step) {
        successes.push_back(step);
        frame.jumpToStep(step + 1);
    }

    ViewFrame frame;
    Sprite* bowl = nullptr;
    Sprite* button = nullptr;
    Sprite* left = nullptr;
    Sprite* right = nullptr;
    Sprite* portion = nullptr;
    bool armed = false;
    bool portionLeft = true;
    int misses = 0;
    int portions = 0;
    std::vector<int> successes;
};

struct StepTableTest : ::testing::Test, GameFixture {
    StepsView* view = nullptr;
    void SetUp() override {
        show(StepsView::createScene());
        view = layer<StepsView>();
    }
};

TEST_F(StepTableTest, ATapRowSucceedsOnTheTouchOnlyWhenItsConditionHoldsAndItsPropIsStill) {
    tap(StepsView::kButton);
    view->armed = true;
    view->button->runAction(delay(1));
    tap(StepsView::kButton);
    EXPECT_TRUE(view->successes.empty());
    seconds(1);
    down(StepsView::kButton);  // succeeds as the touch begins, nothing is carried
    EXPECT_EQ(view->successes, std::vector<int>{1});
    EXPECT_FALSE(view->frame.isDragging());
    up(StepsView::kButton);
    EXPECT_EQ(traced("sound", "tool_pick_up.mp3"), 0);
}

TEST_F(StepTableTest, AReachingRowSucceedsAsTheFingerArrivesAndAMissGoesBackWhereItWasTaken) {
    view->frame.jumpToStep(2);
    drag(StepsView::kLeft, {150, 650});  // away from the bowl
    EXPECT_EQ(view->misses, 1);
    EXPECT_EQ(view->left->getLocalZOrder(), 6);
    seconds(0.3);
    EXPECT_EQ(view->left->getPosition(), StepsView::kLeft);  // no home given: where it was taken
    down(StepsView::kLeft);
    move({600, 400});
    move({506, 280});
    EXPECT_EQ(view->successes, std::vector<int>{2});  // before the finger lifts
    EXPECT_FALSE(view->frame.isDragging());
    up({506, 280});
    EXPECT_EQ(view->misses, 1);
    // Step 3: let go anywhere.
    drag(view->left->getPosition(), {900, 700});
    EXPECT_EQ(view->successes, (std::vector<int>{2, 3}));
}

TEST_F(StepTableTest, ARowThatStaysHeldIsCarriedOnByTheNextTouchWhereverItBegins) {
    view->frame.jumpToStep(4);
    drag(StepsView::kLeft, {150, 650});  // off target where it stays held
    EXPECT_TRUE(view->frame.isDragging());
    EXPECT_EQ(view->misses, 1);
    EXPECT_EQ(view->left->getPosition(), Vec2(150, 650));  // no way home
    drag({900, 100}, {506, 280});                          // the next touch carries it on
    EXPECT_EQ(view->successes, std::vector<int>{4});
    view->frame.jumpToStep(4);
    view->left->setPosition(StepsView::kLeft);
    drag(StepsView::kLeft, {150, 500});  // off target elsewhere: home as usual
    EXPECT_FALSE(view->frame.isDragging());
    EXPECT_EQ(view->misses, 2);
}

TEST_F(StepTableTest, OfTwoPropsOfAStepTheOneTouchedIsTakenAndAGoneFollowerIsNot) {
    view->frame.jumpToStep(2);
    view->portionLeft = false;
    down(StepsView::kRight);
    EXPECT_FALSE(view->frame.isDragging());
    up(StepsView::kRight);
    view->portionLeft = true;
    down(StepsView::kRight);
    move({800, 650});
    EXPECT_EQ(view->frame.dragged(), view->portion);  // the follower, not the jug
    EXPECT_EQ(view->portion->getPosition(), Vec2(800, 650));
    EXPECT_EQ(view->right->getPosition(), StepsView::kRight);
    move({506, 280});
    up({506, 280});
    EXPECT_EQ(view->successes, std::vector<int>{2});
}

// Each portion but the last leaves the step open: the next may be taken at
// once. The last holds it until the step changes, and a jump to a step ends
// that hold.
TEST_F(StepTableTest, AStepOfPortionsStaysOpenUntilItsLastAndAJumpEndsTheHold) {
    view->frame.jumpToStep(5);
    const Vec2 bowl{506, 280};
    drag(StepsView::kLeft, bowl);
    for (int n = 2; n <= 4; ++n) {
        down(bowl);
        EXPECT_EQ(view->frame.isDragging(), n <= 3) << "portion " << n;
        move({500, 290});
        up({500, 290});
    }
    EXPECT_EQ(view->portions, 3);
    view->frame.jumpToStep(5);
    down({500, 290});
    EXPECT_TRUE(view->frame.isDragging());
    up(bowl);
    EXPECT_EQ(view->portions, 4);
}

}  // namespace
