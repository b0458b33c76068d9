// Every eating view, driven by one suite: the dish in the bite canvas, a
// bite under the stamp and nowhere else, the inside under the crust, the
// crumb puffs, the last bite's ending (and every further round's), the
// reward star, the hint, the more-apps button that bites too.
#include "recipes/bhelpuri/BhelPuriView_4.h"
#include "recipes/panipuri/PaniPuriView_6.h"
#include "recipes/samosa/SamosaView_7.h"
#include "recipes/vadapav/VadaPav_View_4.h"
#include "screens/setting_penal.h"
#include "shared/Hint.h"

#include "game/stations/EatingDriver.h"

#include <algorithm>
#include <cstring>

using namespace engine;
using eating_driver::EatingView;
using eating_driver::EatingViewTest;
using eating_driver::kMoreApps;
using eating_driver::kOffTheDish;
using testing_support::GameFixture;

namespace {

// Pani puri serves its dish late: ten servings of pani, five dips, then the
// table is cleared.
void servePaniPuri(GameFixture& f) {
    constexpr Vec2 kSpoonHome{388, 177};
    constexpr Vec2 kLargeBowlPani{789, 307};
    constexpr Vec2 kPuris[] = {{109, 268}, {177, 312}, {287, 304}, {292, 229}, {191, 221}};
    for (int k = 0; k < 2 * PaniPuriView_6::kPuris; ++k) {
        f.drag(kSpoonHome, {600, 650}, 0.1);
        f.frames(216);  // the spoon is home again
    }
    for (const Vec2 puri : kPuris) {
        f.drag(puri, kLargeBowlPani, 0.1);
    }
    f.frames(180);  // 3 s after the last dip
}

std::vector<EatingView> eatingViews() {
    EatingView vadaPav = eating_driver::eating<VadaPav_View_4>(3);
    vadaPav.pictures = {"vada-cut-down.png", "vada-1.png", "vada-cut-up.png"};
    vadaPav.title = "vadapav.png";
    vadaPav.dish = {513, 314};
    vadaPav.beside = {513, 254};
    vadaPav.dishAt = {513.333f, 311.333f};
    vadaPav.inside = true;
    vadaPav.hint = true;

    EatingView samosa = eating_driver::eating<SamosaView_7>(4);
    samosa.pictures = {"Samosa.png"};
    samosa.title = "samosaTitle.png";
    samosa.dustBelowTitle = true;
    samosa.dish = samosa.dishAt = {522, 285};
    samosa.beside = {522, 225};
    samosa.inside = true;
    samosa.hint = true;

    EatingView paniPuri = eating_driver::eating<PaniPuriView_6>(5);
    paniPuri.serve = servePaniPuri;
    paniPuri.pictures = {"waterInpuri_3.png", "masalaInpuri.png", "waterInpuri_1.png", "waterInpuri_2.png"};
    paniPuri.title = "panipuri.png";
    paniPuri.dustBelowTitle = true;
    paniPuri.dish = {109, 268};
    paniPuri.beside = {287, 304};
    paniPuri.dishAt = {216.2f, 269.05f};  // the puris' middle, and their pani's and masala's
    paniPuri.whole = PaniPuriView_6::kDippedOpacity;

    EatingView bhelPuri = eating_driver::eating<BhelPuriView_4>(6);
    bhelPuri.pictures = {"bhel-puri.png"};
    bhelPuri.title = "bhel.png";
    bhelPuri.dish = bhelPuri.dishAt = {539, 282};
    bhelPuri.beside = {619, 282};
    return {vadaPav, samosa, paniPuri, bhelPuri};
}

TEST_P(EatingViewTest, TheDishIsInTheCanvasAndABiteErasesUnderTheStampAndNowhereElse) {
    for (const std::string& file : GetParam().pictures) {
        const auto found = sprites(file);
        ASSERT_FALSE(found.empty()) << file;
        for (const Sprite* s : found) {
            EXPECT_FALSE(s->isVisible()) << file;
        }
    }
    EXPECT_EQ(canvas()->getPosition(), Vec2(512, 384));
    EXPECT_EQ(canvas()->getLocalZOrder(), 10);
    EXPECT_EQ(frame->biteStamp()->getLocalZOrder(), -1);
    const Vec2 p = GetParam().dish, beside = GetParam().beside;
    const int whole = GetParam().whole;
    EXPECT_EQ(alpha(canvas(), p), whole);
    EXPECT_EQ(alpha(canvas(), beside), whole);
    for (const Vec2 off : {kOffTheDish, Vec2(100, 100), Vec2(100, 600)}) {
        EXPECT_EQ(alpha(canvas(), off), 0);
    }
    const auto before = pixels(canvas());
    tap(p);
    const auto after = pixels(canvas());
    const Rect bite = frame->biteStamp()->getBoundingBox();
    ASSERT_FALSE(bite.containsPoint(beside));
    int erased = 0, changedOutside = 0;
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            const std::size_t i = static_cast<std::size_t>((y * 1024 + x) * 4);
            const bool changed = std::memcmp(&before[i], &after[i], 4) != 0;
            const bool under = bite.containsPoint({x + 0.5f, 767 - y + 0.5f});
            erased += under && before[i + 3] >= whole && after[i + 3] == 0;
            changedOutside += !under && changed;
        }
    }
    EXPECT_GT(erased, 1000);
    EXPECT_EQ(changedOutside, 0);
    EXPECT_EQ(alpha(canvas(), p), 0);
    EXPECT_EQ(alpha(canvas(), beside), whole);
    EXPECT_EQ(frame->biteCount(), 1);
}

TEST_P(EatingViewTest, TheHandShowsABiteUntilTheFirstTouch) {
    seconds(0.4);
    Hint* hints = frame->hintLayer;
    EXPECT_EQ(hints->hand()->getPosition() != hints->parked(), GetParam().hint);
    tap(GetParam().dish);
    EXPECT_EQ(hints->hand()->getPosition(), hints->parked());
}

// Anywhere counts: off the dish, and the more-apps button too.
TEST_P(EatingViewTest, TheLastBiteFinishesTheDishAndEveryFurtherRoundRepeatsIt) {
    const int bites = GetParam().bites;
    const int cheers = traced("sound", "success_playful_13.mp3");
    tap(kMoreApps);
    EXPECT_EQ(frame->biteCount(), 1);
    seconds(1.0);  // the button's MoreApp has enabled input again
    key();         // and shown the grown-ups' gate: the back key closes it
    for (int i = 2; i < bites; ++i) {
        tap({100.0f + i * 10, 600});
    }
    EXPECT_EQ(frame->biteCount(), bites - 1);
    EXPECT_TRUE(canvas()->isVisible());
    EXPECT_EQ(traced("host", "ApplovinInterstitial"), 0);
    tap({200, 600});
    EXPECT_FALSE(canvas()->isVisible());
    EXPECT_EQ(frame->biteCount(), 0);
    EXPECT_EQ(traced("host", "ApplovinInterstitial"), 1);
    frames(2);
    EXPECT_EQ(traced("sound", "success_playful_13.mp3"), cheers + 1);
    seconds(0.6);
    EXPECT_EQ(frame->settingsPanel->button(2)->getTag(), setting_penal::kActiveTag);
    EXPECT_EQ(sceneName(), GetParam().name);  // the view stays
    for (int i = 0; i < bites; ++i) {
        tap({300, 650});
    }
    frames(2);
    EXPECT_EQ(traced("host", "ApplovinInterstitial"), 2);
    EXPECT_EQ(traced("sound", "success_playful_13.mp3"), cheers + 2);
}

// Each bite crunches in its own frame, never with the crunch of the bite
// before; the last bite's fanfare follows the reward's jingle.
TEST_P(EatingViewTest, EveryBiteCrunchesNeverTheSameTwiceAndTheLastBiteHasAFanfare) {
    const int bites = GetParam().bites;
    std::vector<std::string> crunches;
    for (int i = 0; i < bites; ++i) {
        const std::size_t before = engine.trace().events().size();
        tap({300.0f + static_cast<float>(i % 5) * 20, 650});
        const auto& events = engine.trace().events();
        int heard = 0;
        for (std::size_t k = before; k < events.size(); ++k) {
            if (events[k].kind == "sound" && events[k].text.rfind("bite_crunch_", 0) == 0) {
                crunches.push_back(events[k].text);
                ++heard;
            }
        }
        EXPECT_EQ(heard, 1) << "bite " << i + 1;
    }
    ASSERT_EQ(static_cast<int>(crunches.size()), bites);
    for (std::size_t k = 1; k < crunches.size(); ++k) {
        EXPECT_NE(crunches[k], crunches[k - 1]) << "bite " << k + 1;
    }
    EXPECT_EQ(std::set<std::string>(crunches.begin(), crunches.end()).size(),
              std::min<std::size_t>(4, crunches.size()));
    const double lastBite = engine.time();
    EXPECT_EQ(traced("sound", "dish_fanfare.mp3"), 0);
    seconds(1.0);
    const auto cheer = tracedTimes("sound", "success_playful_13.mp3");
    const auto fanfare = tracedTimes("sound", "dish_fanfare.mp3");
    ASSERT_EQ(fanfare.size(), 1u);
    EXPECT_NEAR(fanfare[0], lastBite + 0.7, 0.02);
    ASSERT_FALSE(cheer.empty());
    EXPECT_LT(cheer.back(), fanfare[0]);
}

TEST_P(EatingViewTest, ABiteCutsTheCanvasDeeperThanTheInsideSoARingOfItShows) {
    RenderTarget* inside = frame->biteInside();
    const Vec2 p = GetParam().dish;
    // Just below the canvas (same z, drawn first), nothing over the
    // more-apps button.
    EXPECT_EQ(inside->getLocalZOrder(), canvas()->getLocalZOrder());
    EXPECT_EQ(indexOf(inside) + 1, indexOf(canvas()));
    const Rect button = frame->moreAppsButton->getBoundingBox();
    for (float y = button.minY(); y < button.maxY(); ++y) {
        for (float x = button.minX(); x < button.maxX(); ++x) {
            ASSERT_EQ(alpha(inside, {x, y}), 0) << x << "," << y;
        }
    }
    ASSERT_EQ(alpha(canvas(), p), GetParam().whole);
    const auto canvasBefore = alphas(canvas()), insideBefore = alphas(inside);
    if (!GetParam().inside) {
        EXPECT_EQ(std::count(insideBefore.begin(), insideBefore.end(), 0),
                  static_cast<long>(insideBefore.size()));
        return;
    }
    EXPECT_EQ(alpha(inside, p), 255);

    tap(p);
    const auto canvasAfter = alphas(canvas()), insideAfter = alphas(inside);
    EXPECT_EQ(alpha(canvas(), p), 0);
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
    ASSERT_EQ(alpha(canvas(), kOffTheDish), 0);
    tap(kOffTheDish);
    EXPECT_TRUE(crumbs().empty());
    tap(p);
    auto puffs = crumbs();
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_EQ(puffs[0]->getParent(), view);
    EXPECT_EQ(puffs[0]->getPosition(), p);
    EXPECT_EQ(puffs[0]->getLocalZOrder(), canvas()->getLocalZOrder());
    EXPECT_LT(indexOf(canvas()), indexOf(puffs[0]));  // over the food
    EXPECT_EQ(frame->biteCount(), 2);
    seconds(3);
    EXPECT_TRUE(crumbs().empty());  // gone once its crumbs have fallen

    if (GetParam().inside) {
        // The ring of filling the bite left is food too.
        const RenderTarget* inside = frame->biteInside();
        Vec2 ring{-1, -1};
        for (float dx = 0; dx < 60 && ring.x < 0; ++dx) {
            const Vec2 q{p.x + dx, p.y};
            if (alpha(canvas(), q) == 0 && alpha(inside, q) == 255) {
                ring = q;
            }
        }
        ASSERT_GE(ring.x, 0);
        tap(ring);
        EXPECT_EQ(crumbs().size(), 1u);
        seconds(3);
    }

    // Once the dish is eaten what is left of it is off the screen: no crumbs.
    const Vec2 uneaten = GetParam().beside;
    ASSERT_GT(alpha(canvas(), uneaten), 0);
    finish();
    ASSERT_FALSE(canvas()->isVisible());
    ASSERT_GT(alpha(canvas(), uneaten), 0);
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
    EXPECT_GT(star->getLocalZOrder(), canvas()->getLocalZOrder());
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

// The common pictures' order differs from dish to dish (draw order shows);
// only the last dish has no next-dish button.
TEST_P(EatingViewTest, TheDustSitsWhereTheDishPutsItAndOnlyTheLastDishHasNoNextButton) {
    int dust = -1, title = -1, i = 0;
    for (const auto& child : view->getChildren()) {
        if (dust < 0 && dynamic_cast<ParticleSystem*>(child.get())) {
            dust = i;
        }
        const auto* s = dynamic_cast<Sprite*>(child.get());
        if (s && testing_support::picture(s) == GetParam().title) {
            title = i;
        }
        ++i;
    }
    ASSERT_GE(dust, 0);
    ASSERT_GE(title, 0);
    EXPECT_EQ(dust < title, GetParam().dustBelowTitle);
    EXPECT_EQ(frame->settingsPanel->nextButton()->getScaleX() == 0, GetParam().route == 6);
}

INSTANTIATE_TEST_SUITE_P(EatingViews, EatingViewTest, ::testing::ValuesIn(eatingViews()),
                         [](const ::testing::TestParamInfo<EatingView>& info) { return info.param.name; });

}  // namespace
