// The dish selection carousel: pages, arrows, locks and the video unlock.
#include "screens/Levelscreen.h"
#include "app/GameState.h"
#include "support/GameFixture.h"

#include "shared/Screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace engine;
using testing_support::GameFixture;

namespace {

constexpr Vec2 kNext{967.5f, 461.5f};
constexpr Vec2 kPrevious{53.5f, 461.5f};
// The page on show rests here, so the same point serves to tap a dish and to check which frame has
// arrived.
constexpr Vec2 kCentre{504.5f, 533};

struct LevelscreenTest : ::testing::Test, GameFixture {
    Levelscreen* screen() { return layer<Levelscreen>(); }
    void open() {
        show(Levelscreen::createScene());
        frames(12);
    }
    // Pages count from 0 here, as in whichlevel and isVideo, while frame() takes the page plus
    // one.
    bool lockShown(int page) { return screen()->lock(page)->isVisible(); }
};

TEST_F(LevelscreenTest, FirstVisitShowsDabeliAndTappingItStartsDabeli) {
    isFromMainScreen = true;
    open();
    // Opening the screen uses up the flag and shows one interstitial for it.
    EXPECT_FALSE(isFromMainScreen);
    EXPECT_EQ(traced("host", "showInterstitial"), 1);
    // An opacity of 180 marks an arrow that leads nowhere; 255 marks one that can be pressed.
    EXPECT_EQ(screen()->previousArrow()->getOpacity(), 180);
    EXPECT_EQ(screen()->nextArrow()->getOpacity(), 255);
    tap(kCentre);
    EXPECT_EQ(whichFoodLevel, 1);
    frames(2);
    EXPECT_EQ(whichLevelSelected, 2);
    EXPECT_TRUE(logged("Dabeli"));
    seconds(0.6);
    EXPECT_EQ(sceneName(), "DabeliView");
}

TEST_F(LevelscreenTest, ArrowsWalkThePagesAndDimAtTheEnds) {
    open();
    for (int page = 1; page <= Levelscreen::kLastPage; ++page) {
        tap(kNext);
        seconds(0.5);
        EXPECT_EQ(whichlevel, page);
        EXPECT_EQ(screen()->frame(page + 1)->getPosition(), kCentre);
        EXPECT_EQ(screen()->dishName()->getTexture()->name(),
                  "lvl_title_" + std::to_string(page + 1) + ".png");
    }
    EXPECT_EQ(screen()->nextArrow()->getOpacity(), 180);
    tap(kNext);  // dimmed: nothing
    seconds(0.5);
    EXPECT_EQ(whichlevel, Levelscreen::kLastPage);
    tap(kPrevious);
    seconds(0.5);
    EXPECT_EQ(whichlevel, Levelscreen::kLastPage - 1);
    EXPECT_EQ(screen()->nextArrow()->getOpacity(), 255);
}

TEST_F(LevelscreenTest, FastDoublePressesNeverLeaveThePages) {
    open();
    for (int i = 0; i < 12; ++i) {
        tap(kNext);  // faster than the 0.4 s that dims the arrow
    }
    seconds(1);
    EXPECT_EQ(whichlevel, Levelscreen::kLastPage);
    for (int i = 0; i < 12; ++i) {
        tap(kPrevious);
    }
    seconds(1);
    EXPECT_EQ(whichlevel, 0);
    EXPECT_EQ(screen()->frame(1)->getPosition(), kCentre);
}

TEST_F(LevelscreenTest, LockedPageAsksForAVideoAndTheRewardUnlocksThatPage) {
    open();
    tap(kNext);
    seconds(0.5);
    EXPECT_FALSE(lockShown(1));
    // The lock appears about 0.6 s after the page turn: not yet at 0.5 s, but there at 0.7 s.
    seconds(0.2);
    EXPECT_TRUE(lockShown(1));
    tap(kCentre);
    EXPECT_EQ(traced("host", "ApplovinInterstitial"), 1);
    frames(5);
    EXPECT_EQ(sceneName(), "Levelscreen");  // locked: no play

    // The player turns the page before the reward arrives.
    tap(kNext);
    seconds(0.5);
    // The host reports the reward through this setting, which the screen picks up in the next
    // frame. The reward must go to page 1, where the video was asked for, and not to page 2, which
    // is now on show.
    engine.settings().setBoolFromHost("AllowApplovin", true);
    frames(1);
    EXPECT_TRUE(isVideo[1]);
    EXPECT_FALSE(isVideo[2]);
    // The fallback is true, so false can only come from a stored value: the screen has reset the
    // flag and one reward cannot unlock twice.
    EXPECT_FALSE(engine.settings().getBool("AllowApplovin", true));
    tap(kPrevious);
    // One second is longer than the lock's delay, so a lock still due would be visible by now.
    seconds(1);
    EXPECT_FALSE(lockShown(1));
    tap(kCentre);
    frames(2);
    // The selected level is the page plus two: Dabeli on page 0 gives 2, and this page gives 3.
    EXPECT_EQ(whichLevelSelected, 3);
    seconds(0.6);
    EXPECT_EQ(sceneName(), "VadaPav_View_1");
}

// Every frame shows what it is, wherever it stands: a locked dish its lock
// (the centre's own lock picture at the same place), until its page is
// unlocked; a frame beyond the dishes a covered dish, never a second dabeli.
TEST_F(LevelscreenTest, EachFrameShowsWhatItIsLockedOnesTheirLockEverywhere) {
    auto shows = [&](int frame, const char* name) {
        const Node* n = screen()->frame(frame)->getChildByName(name);
        return n && n->isVisible();
    };
    auto expectFrames = [&](bool vadaPavLocked, const char* when) {
        for (int k = 0; k < Levelscreen::kFrames; ++k) {
            const DishRow* dish = dishes::byListIndex(k);
            const bool beyond = dish == nullptr;  // frame 0 and those after the last dish
            const bool locked = dish && dish->locked && (k != 2 || vadaPavLocked);
            EXPECT_EQ(shows(k, Levelscreen::kSoonName), beyond) << when << ", frame " << k;
            EXPECT_EQ(shows(k, Levelscreen::kCoverName), locked && !lockShown(k - 1))
                << when << ", frame " << k;
        }
    };
    open();
    expectFrames(true, "page 0");  // vada pav's frame, on the right, wears its lock
    tap(kNext);
    seconds(0.3);  // sliding to the centre: still locked
    EXPECT_TRUE(shows(2, Levelscreen::kCoverName));
    seconds(0.4);  // the page's own lock takes over, at the same place
    ASSERT_TRUE(lockShown(1));
    EXPECT_FALSE(shows(2, Levelscreen::kCoverName));
    const Node* cover = screen()->frame(2)->getChildByName(Levelscreen::kCoverName);
    const Vec2 coverAt =
        screen()->convertToNodeSpace(screen()->frame(2)->convertToWorldSpace(cover->getPosition()));
    EXPECT_TRUE(testing_support::near(coverAt, screen()->lock(1)->getPosition()));
    tap(kCentre);
    engine.settings().setBoolFromHost("AllowApplovin", true);
    frames(2);
    EXPECT_TRUE(screen()->frame(2)->hasFlourish());  // the unlocked dish hops
    EXPECT_TRUE(testing_support::near(screen()->frame(2)->getPosition(), kCentre));
    tap(kPrevious);
    seconds(1);
    expectFrames(false, "page 0, vada pav unlocked");
}

TEST_F(LevelscreenTest, APendingLockRevealIsCancelledByTheNextPage) {
    open();
    tap(kNext);  // page 1: its lock would show 0.6 s later
    seconds(0.45);
    tap(kNext);  // page 2, before the reveal
    seconds(1.0);
    // By now 1.45 s have passed since the first press, well beyond its reveal. The test expects no
    // lock on any page, page 2 included.
    for (int i = 0; i < Levelscreen::kFrames; ++i) {
        EXPECT_FALSE(lockShown(i)) << i;
    }
}

TEST_F(LevelscreenTest, ComingBackShowsTheLastPage) {
    // The page is kept in a global, so setting it before opening stands for an earlier visit that
    // ended on page 3.
    whichlevel = 3;
    open();
    seconds(0.3);
    EXPECT_EQ(screen()->frame(4)->getPosition(), kCentre);
    EXPECT_EQ(screen()->dishName()->getTexture()->name(), "lvl_title_4.png");
    EXPECT_EQ(screen()->previousArrow()->getOpacity(), 255);
    EXPECT_FALSE(lockShown(3));
}

TEST_F(LevelscreenTest, HomeAndBackKeyLeadToTheTitle) {
    for (int useKey = 0; useKey < 2; ++useKey) {
        // Starting from 5 shows that leaving really resets the selection. The reset is checked at
        // once, before the 0.6 s in which the title comes in.
        whichLevelSelected = 5;
        open();
        if (useKey) {
            key();
        } else {
            tap({60, 708});
        }
        EXPECT_EQ(whichLevelSelected, 0);
        seconds(0.6);
        EXPECT_EQ(sceneName(), "Mainscreen");
    }
}

}  // namespace

namespace {

std::vector<const Sprite*> stickersOn(const Sprite* frame) {
    std::vector<const Sprite*> found;
    for (const auto& c : frame->getChildren()) {
        if (c->getName() == "sticker") {
            found.push_back(static_cast<const Sprite*>(c.get()));
        }
    }
    return found;
}

// A finished dish shows its sticker on its frame, from the store, after a
// restart too; a locked dish keeps its lock; a damaged store shows none.
TEST_F(LevelscreenTest, FinishedDishesShowTheirStickersAndLockedOnesTheirLock) {
    const std::string path = platform.dataDir() + "/stickers.txt";
    engine.settings().open(path);
    storeSetting("sticker_dabeli", true);
    storeSetting("sticker_vadapav", true);  // vada pav's page is locked
    engine.settings().open(path);           // read again, as after a restart
    open();
    const auto dabeli = stickersOn(screen()->frame(1));
    ASSERT_EQ(dabeli.size(), 1u);
    EXPECT_EQ(dabeli[0]->getTexture()->name(), "sticker_dabeli.png");
    EXPECT_TRUE(stickersOn(screen()->frame(2)).empty());
    EXPECT_TRUE(stickersOn(screen()->frame(3)).empty());  // samosa not finished

    {
        std::ofstream damaged(path, std::ios::trunc);
        damaged << "\x01\x02 not a store {{{";
    }
    engine.settings().open(path);
    open();
    EXPECT_TRUE(stickersOn(screen()->frame(1)).empty());
}

}  // namespace
