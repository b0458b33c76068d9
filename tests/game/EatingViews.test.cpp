// Every eating view, driven by one suite: the dish in the bite canvas, a
// bite under the stamp and nowhere else, the inside under the crust, the
// crumb puffs, the last bite's ending (and every further round's), the
// reward star, the hint, the more-apps button that bites too.
// Index: the suite's cases (one per eating view) and fixture; the canvas
// and its bites; the ending; sounds; the cut face, squash and crumbs; the
// chef and the sticker; the star; the dust and the next button.
#include "recipes/bhelpuri/BhelPuriView_4.h"
#include "recipes/panipuri/PaniPuriView_6.h"
#include "recipes/samosa/SamosaView_7.h"
#include "recipes/vadapav/VadaPav_View_4.h"
#include "shared/Dishes.h"
#include "shared/EatingShow.h"
#include "shared/Hint.h"
#include "shared/setting_penal.h"

#include "game/stations/EatingDriver.h"

#include <algorithm>
#include <cmath>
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
    // Each serving starts from the spoon's home, so the loop waits 216 frames, 3.6 s at 60 frames
    // a second, before it takes the spoon again. A shorter wait would start the next drag where
    // the spoon is not.
    for (int k = 0; k < 2 * PaniPuriView_6::kPuris; ++k) {
        f.drag(kSpoonHome, {600, 650}, 0.1);
        f.frames(216);  // the spoon is home again
    }
    // All five puris go to the same bowl with no wait between them. Only the last dip is followed
    // by a pause.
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
    vadaPav.beside = {513, 240};
    vadaPav.dishAt = {513.333f, 311.333f};
    vadaPav.face = vadaPav.dish;
    vadaPav.sticker = "sticker_vadapav";
    vadaPav.hint = true;

    EatingView samosa = eating_driver::eating<SamosaView_7>(4);
    samosa.pictures = {"Samosa.png"};
    samosa.title = "samosaTitle.png";
    samosa.dustBelowTitle = true;
    samosa.dish = samosa.dishAt = {522, 285};
    samosa.beside = {522, 212};
    samosa.face = {450, 300};  // the left samosa, narrower than a bite: bands of it are left
    samosa.faceUnderTheMiddle = false;
    samosa.sticker = "sticker_samosa";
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
    paniPuri.face = {177, 312 + 40};  // over the top of a puri: a band of it is left
    paniPuri.foodUnderFace = {177, 312};
    paniPuri.faceUnderTheMiddle = false;
    paniPuri.faceAtLeast = 40;
    paniPuri.sticker = "sticker_panipuri";

    EatingView bhelPuri = eating_driver::eating<BhelPuriView_4>(6);
    bhelPuri.pictures = {"bhel-puri.png"};
    bhelPuri.title = "bhel.png";
    bhelPuri.dish = bhelPuri.dishAt = {539, 282};
    bhelPuri.beside = {619, 282};
    bhelPuri.face = bhelPuri.dish;
    bhelPuri.sticker = "sticker_bhelpuri";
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
    // Both canvases cover the dish's pictures, not the screen.
    for (const RenderTarget* rt : {canvas(), biteCanvas->inside()}) {
        const Rect area = rt->area();
        EXPECT_EQ(rt->getBoundingBox().origin, area.origin);
        EXPECT_LT(area.size.width * area.size.height, 1024 * 768 / 2);
        for (const std::string& file : GetParam().pictures) {
            for (const Sprite* s : sprites(file)) {
                const Rect b = worldBox(*s);
                EXPECT_TRUE(area.containsPoint(b.origin) && area.containsPoint({b.maxX(), b.maxY()})) << file;
            }
        }
    }
    EXPECT_EQ(canvas()->area().origin, biteCanvas->inside()->area().origin);
    EXPECT_EQ(canvas()->getLocalZOrder(), 10);
    EXPECT_EQ(biteCanvas->stamp()->getLocalZOrder(), -1);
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
    const Rect bite = biteCanvas->stamp()->getBoundingBox();
    ASSERT_FALSE(bite.containsPoint(beside));
    int erased = 0, changedOutside = 0;
    for (int y = 0; y < canvas()->heightPx(); ++y) {
        for (int x = 0; x < canvas()->widthPx(); ++x) {
            const std::size_t i = static_cast<std::size_t>((y * canvas()->widthPx() + x) * 4);
            const bool changed = std::memcmp(&before[i], &after[i], 4) != 0;
            const bool under = bite.containsPoint(canvas()->pointOfPixel(x, y));
            erased += under && before[i + 3] >= whole && after[i + 3] == 0;
            changedOutside += !under && changed;
        }
    }
    EXPECT_GT(erased, 1000);
    EXPECT_EQ(changedOutside, 0);
    EXPECT_EQ(alpha(canvas(), p), 0);
    EXPECT_EQ(alpha(canvas(), beside), whole);
    EXPECT_EQ(biteCanvas->biteCount(), 1);
}

TEST_P(EatingViewTest, TheHandShowsABiteUntilTheFirstTouch) {
    seconds(0.4);
    Hint* hints = frame->hintLayer;
    // Both sides are truth values: the hand must have left its parking place exactly for the
    // dishes that have a hint. For the others it must still be parked.
    EXPECT_EQ(hints->hand()->getPosition() != hints->parked(), GetParam().hint);
    tap(GetParam().dish);
    EXPECT_EQ(hints->hand()->getPosition(), hints->parked());
}

// Anywhere counts: off the dish, and the more-apps button too.
TEST_P(EatingViewTest, TheLastBiteFinishesTheDishAndEveryFurtherRoundRepeatsIt) {
    const int bites = GetParam().bites;
    const int cheers = traced("sound", "success_playful_13.mp3");
    tap(kMoreApps);
    EXPECT_EQ(biteCanvas->biteCount(), 1);
    seconds(1.0);  // the button's MoreApp has enabled input again
    key();         // and shown the grown-ups' gate: the back key closes it
    for (int i = 2; i < bites; ++i) {
        tap({100.0f + i * 10, 600});
    }
    EXPECT_EQ(biteCanvas->biteCount(), bites - 1);
    EXPECT_TRUE(canvas()->isVisible());
    EXPECT_EQ(traced("host", "ApplovinInterstitial"), 0);
    tap({200, 600});
    EXPECT_FALSE(canvas()->isVisible());
    EXPECT_EQ(biteCanvas->biteCount(), 0);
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

// The canvas's alpha after a bite at p is exactly the Part's erase: the
// stamp drawn, erasing, into a copy of the canvas as it was.
std::vector<std::uint8_t> erasedCopy(const RenderTarget& canvas, Sprite& stamp, Vec2 p) {
    auto copy = RenderTarget::create(1, 1);
    copy->cover(canvas.area());
    const auto& from = canvas.texture();
    std::memcpy(copy->texture()->mutablePixels(), from->pixels(),
                static_cast<std::size_t>(from->width() * from->height() * 4));
    stamp.setPosition(p);
    copy->begin();
    copy->drawNode(stamp);
    copy->end();
    return EatingViewTest::alphas(copy.get());
}

TEST_P(EatingViewTest, AFirstBiteShowsTheCutFaceAndASecondBiteThereThePlate) {
    RenderTarget* inside = biteCanvas->inside();
    const Vec2 p = GetParam().face;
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
    const Vec2 food = GetParam().foodUnderFace.x < 0 ? p : GetParam().foodUnderFace;
    ASSERT_EQ(alpha(canvas(), food), GetParam().whole);
    ASSERT_GT(alpha(inside, food), 0);
    const auto canvasBefore = pixels(canvas()), insideBefore = alphas(inside);
    const auto expected = erasedCopy(*canvas(), *biteCanvas->stamp(), p);

    tap(p);
    const auto canvasAfter = pixels(canvas()), insideAfter = alphas(inside);
    // The crust loses what the stamp erases and no more, but for loose scraps.
    expectOnlyLooseScrapsBeyond(expected);
    const Rect bite = biteCanvas->stamp()->getBoundingBox();
    int face = 0, changedOutside = 0, rim = 0;
    for (int y = 0; y < canvas()->heightPx(); ++y) {
        for (int x = 0; x < canvas()->widthPx(); ++x) {
            const std::size_t i = static_cast<std::size_t>(y * canvas()->widthPx() + x);
            face += canvasBefore[i * 4 + 3] >= GetParam().whole && canvasAfter[i * 4 + 3] == 0 &&
                    insideAfter[i] == 255;
            rim += canvasAfter[i * 4 + 3] > 0 && canvasAfter[i * 4] < canvasBefore[i * 4];
            if (insideBefore[i] != insideAfter[i] && !bite.containsPoint(canvas()->pointOfPixel(x, y))) {
                ++changedOutside;
            }
        }
    }
    EXPECT_GT(face, GetParam().faceAtLeast);  // the inside shows where the crust was
    EXPECT_GT(rim, 100);                      // the crust's cut is darker
    EXPECT_EQ(changedOutside, 0);
    if (GetParam().faceUnderTheMiddle) {
        EXPECT_EQ(alpha(canvas(), p), 0);
        EXPECT_EQ(alpha(inside, p), 255);  // food, not the plate
    }

    // A second bite there goes through to the plate.
    tap(p);
    EXPECT_EQ(alpha(canvas(), p), 0);
    EXPECT_EQ(alpha(inside, p), 0);

    finish();
    EXPECT_FALSE(inside->isVisible());
}

// Bites all over the dish (a child's taps) leave no scrap hovering on the
// plate: a piece the bites cut loose falls as crumbs.
TEST_P(EatingViewTest, APieceTheBitesCutLooseFallsAsCrumbs) {
    const Vec2 c = GetParam().dishAt;
    int taps = 0;
    for (float dy = 60; dy >= -60 && taps < GetParam().bites - 1; dy -= 40) {
        for (float dx = -90; dx <= 90 && taps < GetParam().bites - 1; dx += 45, ++taps) {
            tap({c.x + dx, c.y + dy});
            for (const int crust : crustOfEachPiece()) {
                EXPECT_GE(crust, 250) << "after bite " << taps + 1;
            }
        }
    }
}

// A bite over a whole dipped puri takes all of it: no ring of its edge is
// left on the plate. The end pops at the plate as well as at the centre.
TEST_P(EatingViewTest, ABiteOverAWholePuriLeavesNoRingAndTheEndPopsAtThePlate) {
    if (GetParam().route != 5) {
        GTEST_SKIP() << "pani puri only";
    }
    const Vec2 p = GetParam().dish;
    tap(p);
    int left = 0;
    for (float y = p.y - 26; y <= p.y + 26; ++y) {
        for (float x = p.x - 30; x <= p.x + 30; ++x) {
            left += alpha(canvas(), {x, y}) > 8;
        }
    }
    EXPECT_EQ(left, 0);
    finish();
    frames(2);
    std::vector<Vec2> bursts;
    for (const auto& c : frame->particleLayer->getChildren()) {
        if (dynamic_cast<ParticleSystem*>(c.get())) {
            bursts.push_back(c->getPosition());
        }
    }
    ASSERT_GE(bursts.size(), 2u);  // the last two are the end's, in either order
    const Vec2 a = bursts[bursts.size() - 2], b = bursts.back();
    const Vec2 centre = frame->background->getPosition(), plate = GetParam().dishAt;
    EXPECT_TRUE((a == centre && testing_support::near(b, plate)) ||
                (b == centre && testing_support::near(a, plate)));
}

TEST_P(EatingViewTest, TheDishSquashesAndChewsBackToRestAndHitsStayPut) {
    EatingShow* show = biteCanvas->show();
    ASSERT_NE(show, nullptr);
    seconds(1.2);  // presented
    EXPECT_TRUE(show->atRest());
    const Vec2 p = GetParam().dish;
    tap(p);
    float most = 0;
    bool moved = false;
    const Vec2 q = GetParam().beside;
    for (int f = 0; f < 40; ++f) {
        frames(1);
        most = std::max({most, std::abs(canvas()->getScaleX() - 1), std::abs(canvas()->getScaleY() - 1)});
        moved = moved || !show->atRest();
        EXPECT_EQ(biteCanvas->inside()->getScaleX(), canvas()->getScaleX());
        if (f == 3) {
            // A bite while the dish squashes lands where the finger is.
            ASSERT_FALSE(show->atRest());
            const auto expected = erasedCopy(*canvas(), *biteCanvas->stamp(), q);
            tap(q);
            expectOnlyLooseScrapsBeyond(expected);
        }
    }
    EXPECT_TRUE(moved);
    EXPECT_GT(most, 0.02f);
    EXPECT_LT(most, 0.08f);  // a few per cent
    EXPECT_TRUE(show->atRest());
    EXPECT_EQ(canvas()->getBoundingBox().origin, canvas()->area().origin);
}

TEST_P(EatingViewTest, CrumbsSettleOnThePlateAndStayWithTheView) {
    EatingShow* show = biteCanvas->show();
    tap(kOffTheDish);
    EXPECT_TRUE(show->crumbs().empty());
    tap(GetParam().dish);
    tap(GetParam().beside);
    ASSERT_GE(show->crumbs().size(), 6u);
    seconds(1);
    const Rect plate = show->plateArea();
    for (Sprite* crumb : show->crumbs()) {
        EXPECT_EQ(crumb->getParent(), view);
        EXPECT_TRUE(plate.containsPoint(crumb->getPosition()))
            << crumb->getPosition().x << "," << crumb->getPosition().y;
        EXPECT_EQ(crumb->numberOfRunningActions(), 0);  // settled
    }
    const auto lying = show->crumbs();
    seconds(5);
    EXPECT_EQ(show->crumbs(), lying);  // still there
    finish();
    seconds(1);
    for (Sprite* crumb : lying) {
        EXPECT_TRUE(crumb->isVisible());
    }
}

// The chef stands clear of every prop, button and the hint hand, tastes
// each bite in turn and cheers at the last.
TEST_P(EatingViewTest, TheChefStandsClearTastesEachBiteAndCheersAtTheLast) {
    EatingShow* show = biteCanvas->show();
    Sprite* chef = show->chef();
    ASSERT_NE(chef, nullptr);
    EXPECT_GT(chef->getLocalZOrder(), canvas()->getLocalZOrder());
    EXPECT_LT(chef->getLocalZOrder(), frame->hintLayer->getLocalZOrder());
    Rect reach;  // the chef's box over a few breaths, with its hop
    for (int f = 0; f < 240; ++f) {
        frames(1);
        const Rect b = chef->getBoundingBox();
        if (f == 30) {
            reach = b;
        }
        if (f > 30) {
            const float x0 = std::min(reach.minX(), b.minX()), y0 = std::min(reach.minY(), b.minY());
            reach = {x0, y0, std::max(reach.maxX(), b.maxX()) - x0, std::max(reach.maxY(), b.maxY()) - y0};
        }
        Sprite* hand = frame->hintLayer->hand();
        if (hand->isVisible() && hand->getPosition() != frame->hintLayer->parked()) {
            ASSERT_FALSE(hand->getBoundingBox().intersectsRect(b)) << "the hint hand at frame " << f;
        }
    }
    reach.size.height += 12;  // its hops
    EXPECT_GE(reach.minX(), 0);
    EXPECT_LE(reach.maxX(), 1024);
    EXPECT_GE(reach.minY(), 0);
    for (Sprite* s : propsOnScreen()) {
        EXPECT_FALSE(s->getBoundingBox().intersectsRect(reach)) << testing_support::picture(s);
    }
    setting_penal* panel = frame->settingsPanel;
    for (const Sprite* b :
         {panel->button(1), panel->button(2), panel->button(3), panel->button(4), panel->nextButton()}) {
        EXPECT_FALSE(worldBox(*b).intersectsRect(reach)) << testing_support::picture(b);
    }
    // Each bite of the food flies to the chef, who opens wide, chews, then
    // reacts: the dish's own face, then another.
    const std::string rest = testing_support::picture(chef);
    std::vector<std::string> reactions;
    for (const Vec2 p : {GetParam().dish, GetParam().beside}) {
        const auto before = view->getChildren().size();
        tap(p);
        EXPECT_EQ(testing_support::picture(chef), "chef_open.png");
        EXPECT_GT(view->getChildren().size(), before);  // the morsel on its way
        seconds(0.6);
        EXPECT_EQ(testing_support::picture(chef).rfind("chef_chew_", 0), 0u);
        seconds(0.5);
        reactions.push_back(testing_support::picture(chef));
        seconds(1.2);
        const std::string after = testing_support::picture(chef);
        EXPECT_TRUE(after == rest || after == "chef_blink.png") << after;  // at rest again
    }
    EXPECT_NE(reactions[0], reactions[1]);
    for (const std::string& face : reactions) {
        EXPECT_NE(face, rest);
        EXPECT_EQ(face.rfind("chef_chew_", 0), std::string::npos);
    }
    // A bite beside the food gives it nothing to eat.
    tap(kOffTheDish);
    EXPECT_EQ(testing_support::picture(chef), rest);
    finish();
    EXPECT_EQ(testing_support::picture(chef), "chef_cheer.png");
}

// The end gives the dish's sticker once, kept in the settings store; the
// dish list shows it on the dish's frame.
TEST_P(EatingViewTest, TheLastBiteKeepsTheDishsStickerOnce) {
    const std::string key = GetParam().sticker;
    EXPECT_FALSE(Engine::get().settings().getBool(key));
    finish();
    EXPECT_TRUE(Engine::get().settings().getBool(key));
    EXPECT_EQ(traced("setting", key + " true"), 1);
    Sprite* sticker = biteCanvas->show()->sticker();
    ASSERT_NE(sticker, nullptr);
    EXPECT_EQ(testing_support::picture(sticker), key + ".png");
    seconds(2.5);
    EXPECT_LT(sticker->getPosition().x, 200);  // in the corner
    EXPECT_LT(sticker->getPosition().y, 200);
    EXPECT_FALSE(sticker->getBoundingBox().intersectsRect(frame->moreAppsButton->getBoundingBox()));
    finish();
    EXPECT_EQ(traced("setting", key + " true"), 1);  // kept once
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
    EXPECT_EQ(biteCanvas->biteCount(), 2);
    seconds(3);
    EXPECT_TRUE(crumbs().empty());  // gone once its crumbs have fallen

    {
        // The cut face a bite opened is food too.
        const RenderTarget* inside = biteCanvas->inside();
        const Vec2 side = GetParam().face;
        tap(side);
        seconds(3);
        Vec2 face{-1, -1};
        for (float dy = -70; dy < 70 && face.x < 0; ++dy) {
            for (float dx = -70; dx < 70 && face.x < 0; ++dx) {
                const Vec2 q{side.x + dx, side.y + dy};
                if (alpha(canvas(), q) == 0 && alpha(inside, q) == 255) {
                    face = q;
                }
            }
        }
        ASSERT_GE(face.x, 0);
        tap(face);
        EXPECT_EQ(crumbs().size(), 1u);
        seconds(3);
    }

    // Once the dish is eaten what is left of it is off the screen: no crumbs.
    Vec2 uneaten{-1, -1};
    for (float y = 0; y < 768 && uneaten.x < 0; ++y) {
        for (float x = 0; x < 1024 && uneaten.x < 0; ++x) {
            if (alpha(canvas(), {x, y}) == 255) {
                uneaten = {x, y};
            }
        }
    }
    ASSERT_GE(uneaten.x, 0);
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
    seconds(0.2);
    EXPECT_EQ(star->getScaleX(), 0);  // once the dish's last piece has gone
    seconds(0.1);
    EXPECT_GT(star->getScaleX(), 0);  // popping
    EXPECT_LT(star->getScaleX(), frame->POSX);
    seconds(0.35);
    EXPECT_FLOAT_EQ(star->getScaleX(), 0.8f * frame->POSX);  // the emptied plate shows round it
    EXPECT_FALSE(star->getBoundingBox().intersectsRect(frame->moreAppsButton->getBoundingBox()));

    // The next ending pops the same star again.
    seconds(1);
    finish();
    found = stars();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], star);
    EXPECT_LT(star->getScaleX(), frame->POSX);
    seconds(0.65);
    EXPECT_FLOAT_EQ(star->getScaleX(), 0.8f * frame->POSX);  // the emptied plate shows round it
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
    EXPECT_EQ(frame->settingsPanel->nextButton()->getScaleX() == 0, dishes::isLast(GetParam().route));
}

// GoogleTest needs these names to be unique and made of letters, digits and underscores. Each is
// also the scene name that the last-bite test expects.
INSTANTIATE_TEST_SUITE_P(EatingViews, EatingViewTest, ::testing::ValuesIn(eatingViews()),
                         [](const ::testing::TestParamInfo<EatingView>& info) { return info.param.name; });

}  // namespace
