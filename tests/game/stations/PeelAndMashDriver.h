// Drives the potato station of a view as a player would and checks it
// against the dish's description: the props at build, each peel stroke, the
// potato onto the plate, the mashing, the misses and the props that may not
// be taken. Each dish's view test runs it on its own view; what the view adds
// around the three steps stays in that test.
#pragma once

#include "engine/Sprite.h"
#include "shared/ViewFrame.h"
#include "shared/stations/PeelAndMash.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

class PeelAndMashDriver {
public:
    /// The frames (1/60 s) from a step's success to its step change.
    static constexpr int kPeeledFrames = 78;
    static constexpr int kOnPlateFrames = 78;
    static constexpr int kMashFrames = 390;

    PeelAndMashDriver(GameFixture& game, ViewFrame& viewFrame, const PeelAndMash& peelAndMash,
                      int firstStep = 1)
        : g(game), frame(viewFrame), station(peelAndMash), d(peelAndMash.description()), first(firstStep) {}

    // --- the layout on the headless screen (the factors are 1) ------------------
    engine::Vec2 potatoStart() const { return frame.at(d.potatoStart); }
    engine::Vec2 potatoPeeled() const { return potatoStart() - engine::Vec2{150, 0}; }
    engine::Vec2 plateTarget() const { return frame.at(d.plateTarget); }
    engine::Vec2 potatoOnPlate() const { return plateTarget() + engine::Vec2{-260, 30}; }
    engine::Vec2 plateWithPotato() const { return plateTarget() - engine::Vec2{250, 0}; }
    engine::Vec2 masherHome() const { return frame.at(d.masherHome); }
    engine::Vec2 masherWork() const { return frame.at(d.masherWork); }
    engine::Vec2 pose(int i) const { return frame.at(d.peelPoses[i]); }
    int strokes() const { return PeelAndMash::kPeeled - d.firstStage; }
    /// Inside no target of the three steps.
    static constexpr engine::Vec2 kNowhere{700, 600};

    // --- playing ---------------------------------------------------------------
    void waitUntilStill(engine::Sprite* s) {
        for (int i = 0; i < 900 && s->numberOfRunningActions() > 0; ++i) {
            g.frames(1);
        }
    }
    void waitForStep(int step) {
        for (int i = 0; i < 900 && frame.seqNo() < step; ++i) {
            g.frames(1);
        }
        ASSERT_EQ(frame.seqNo(), step);
    }
    /// Every stroke, each once the peeler has come to rest.
    void peel() {
        for (int i = 0; i < strokes(); ++i) {
            waitUntilStill(station.peeler());
            g.tap(station.peeler()->getPosition());
        }
    }
    void potatoToPlate() {
        waitUntilStill(station.potato());
        g.drag(station.potato()->getPosition(), plateTarget(), 0.2);
    }
    void mash() {
        waitUntilStill(station.masher());
        g.drag(station.masher()->getPosition(), masherWork(), 0.2);
    }
    /// Plays the station's steps until the view's seqNo is step (at most
    /// the step after the station's last).
    void playTo(int step) {
        if (frame.seqNo() == first && step > first) {
            peel();
            waitForStep(first + 1);
        }
        if (frame.seqNo() == first + 1 && step > first + 1) {
            potatoToPlate();
            waitForStep(first + 2);
        }
        if (frame.seqNo() == first + 2 && step > first + 2) {
            mash();
            waitForStep(first + 3);
        }
    }

    // --- checks ----------------------------------------------------------------
    void checkBuilt() {
        EXPECT_EQ(station.stage(), d.firstStage);
        EXPECT_TRUE(near(station.board()->getPosition(), frame.at(d.boardAt)));
        EXPECT_TRUE(near(station.potato()->getPosition(), potatoStart()));
        EXPECT_EQ(picture(station.potato()), station.potatoPicture(1));
        EXPECT_TRUE(near(station.peeler()->getPosition(), pose(0)));
        EXPECT_FLOAT_EQ(station.peeler()->getRotation(), -90);
        EXPECT_TRUE(near(station.plate()->getPosition(), frame.at(d.plateStart)));
        EXPECT_TRUE(near(station.masher()->getPosition(), frame.at(d.masherStart)));
    }

    /// From the build: every stroke on time, then the peeled potato, the
    /// board and the plate where the next step wants them.
    void checkPeeling() {
        ASSERT_EQ(frame.seqNo(), first);
        const int peels = sounds("potato_peel.mp3");
        const int bursts = sounds("success_playful_13.mp3");
        for (int stroke = 1; stroke <= strokes(); ++stroke) {
            const int stage = station.stage();
            const engine::Vec2 from = station.peeler()->getPosition();
            g.tap(from);
            EXPECT_EQ(sounds("potato_peel.mp3"), peels + stroke);
            g.frames(28);
            EXPECT_EQ(station.stage(), stage) << "the picture changes at the stroke's end";
            EXPECT_GT(station.peeler()->getPositionX(), from.x + 150);
            g.frames(1);
            EXPECT_EQ(station.stage(), stage + 1);
            EXPECT_EQ(picture(station.potato()), station.potatoPicture(stage + 1));
            if (stroke < strokes()) {
                // The peeler waits at the pose of the stage it found.
                EXPECT_TRUE(near(station.peeler()->getPosition(), pose(stage))) << "stroke " << stroke;
                EXPECT_EQ(frame.seqNo(), first);
            }
        }
        EXPECT_EQ(station.stage(), PeelAndMash::kPeeled);
        EXPECT_GT(station.peeler()->getPositionX(), 30000);
        // The last tap was 30 frames ago.
        g.frames(kPeeledFrames - 30 - 1);
        EXPECT_EQ(frame.seqNo(), first);
        g.frames(1);
        ASSERT_EQ(frame.seqNo(), first + 1);
        EXPECT_TRUE(near(station.potato()->getPosition(), potatoPeeled()));
        EXPECT_TRUE(near(station.board()->getPosition(), frame.at(d.boardAt) - engine::Vec2{150, 0}));
        EXPECT_TRUE(near(station.plate()->getPosition(), plateTarget()));
        EXPECT_EQ(sounds("success_playful_13.mp3"), bursts + (d.celebrates ? 1 : 0));
        g.frames(12);  // the hint starts 1.5 s after the last tap
        EXPECT_TRUE(near(hand()->getPosition(), potatoPeeled()));
    }

    /// At the step after the peeling: the potato onto the plate.
    void checkPotatoToPlate() {
        ASSERT_EQ(frame.seqNo(), first + 1);
        waitUntilStill(station.potato());
        const int bursts = sounds("success_playful_13.mp3");
        g.drag(station.potato()->getPosition(), plateTarget(), 0.2);
        EXPECT_FALSE(frame.isDragging());
        EXPECT_TRUE(handParked());
        EXPECT_EQ(station.potato()->getLocalZOrder(), 2);
        g.frames(kOnPlateFrames - 1);
        EXPECT_EQ(frame.seqNo(), first + 1);
        g.frames(1);
        ASSERT_EQ(frame.seqNo(), first + 2);
        EXPECT_TRUE(near(station.potato()->getPosition(), potatoOnPlate()));
        EXPECT_TRUE(near(station.plate()->getPosition(), plateWithPotato()));
        EXPECT_TRUE(near(station.board()->getPosition(), {-400, frame.at(d.boardAt).y}));
        EXPECT_EQ(sounds("success_playful_13.mp3"), bursts + (d.celebrates ? 1 : 0));
        g.frames(18);
        EXPECT_TRUE(near(station.masher()->getPosition(), masherHome()));
    }

    /// At the mashing step, the masher home: dropped anywhere in its area, it
    /// mashes in five beats, one picture a second, and leaves.
    void checkMashing() {
        ASSERT_EQ(frame.seqNo(), first + 2);
        waitUntilStill(station.masher());
        const int bursts = sounds("success_playful_13.mp3");
        const int pickUps = sounds("tool_pick_up.mp3");
        const engine::Rect area = frame.rectAt(d.mashArea);
        const engine::Vec2 inArea{area.maxX() - 17, area.maxY() - 20};
        g.drag(masherHome(), inArea, 0.2);
        EXPECT_FALSE(frame.isDragging());
        EXPECT_EQ(station.masher()->getLocalZOrder(), 3);
        EXPECT_TRUE(near(station.masher()->getPosition(), masherWork()));
        for (int beat = 1; beat <= PeelAndMash::kMashBeats; ++beat) {
            g.frames(1);
            EXPECT_EQ(picture(station.potato()), station.potatoPicture(PeelAndMash::kPeeled + beat));
            g.frames(59);
        }
        EXPECT_EQ(station.stage(), PeelAndMash::kPeeled + PeelAndMash::kMashBeats);
        g.frames(30);
        EXPECT_TRUE(near(station.masher()->getPosition(), {d.masherExitX, masherWork().y}));
        g.frames(kMashFrames - 300 - 30 - 1);
        EXPECT_EQ(frame.seqNo(), first + 2);
        g.frames(1);
        EXPECT_EQ(frame.seqNo(), first + 3);
        EXPECT_EQ(sounds("success_playful_13.mp3"), bursts + (d.celebrates ? 1 : 0));
        const bool beatsPickUp = d.mashBeatSound && std::string(d.mashBeatSound) == "tool_pick_up.mp3";
        EXPECT_EQ(sounds("tool_pick_up.mp3"), pickUps + 1 + (beatsPickUp ? PeelAndMash::kMashBeats : 0));
        if (d.mashBeatSound && !beatsPickUp) {
            EXPECT_EQ(sounds(d.mashBeatSound), PeelAndMash::kMashBeats);
        }
    }

    /// From the build: a missed potato and a missed masher go back in a
    /// straight, even line in 0.5 s and keep their step; no hint follows.
    /// Ends at the mashing step with the masher home.
    void checkMisses() {
        struct Miss {
            int step;
            engine::Sprite* prop;
            engine::Vec2 home;
        };
        // The potato goes back to where it lay when the view was built, 150
        // right of where the peeling left it.
        const Miss misses[] = {{first + 1, station.potato(), potatoStart()},
                               {first + 2, station.masher(), masherHome()}};
        for (const Miss& m : misses) {
            playTo(m.step);
            waitUntilStill(m.prop);
            const int bursts = sounds("success_playful_13.mp3");
            g.drag(m.prop->getPosition(), kNowhere, 0.2);
            EXPECT_FALSE(frame.isDragging());
            g.frames(15);  // halfway on a straight, even line
            EXPECT_TRUE(near(m.prop->getPosition(), (kNowhere + m.home) * 0.5f)) << "step " << m.step;
            g.frames(14);
            EXPECT_FALSE(near(m.prop->getPosition(), m.home)) << "step " << m.step << " came back too soon";
            g.frames(1);
            EXPECT_TRUE(near(m.prop->getPosition(), m.home)) << "step " << m.step;
            EXPECT_TRUE(handParked()) << "a miss starts no hint";
            g.frames(500);
            EXPECT_TRUE(handParked()) << "nor a late one";
            EXPECT_EQ(frame.seqNo(), m.step);
            EXPECT_EQ(sounds("success_playful_13.mp3"), bursts);
        }
    }

    /// From the build: only the current step's prop is taken, only when
    /// still, and never again once its success runs.
    void checkOnlyStillPropsTaken() {
        const int peels = sounds("potato_peel.mp3");
        // Peeling: the potato does not move, and the stroking peeler takes no tap.
        g.drag(potatoStart(), {800, 240}, 0.2);
        EXPECT_FALSE(frame.isDragging());
        EXPECT_TRUE(near(station.potato()->getPosition(), potatoStart()));
        g.tap(pose(0));
        g.tap(station.peeler()->getPosition());
        g.frames(40);
        EXPECT_EQ(station.stage(), d.firstStage + 1);
        EXPECT_EQ(sounds("potato_peel.mp3"), peels + 1);

        // The rest of the strokes; until the step changes the peeled potato
        // cannot be taken.
        for (int i = 1; i < strokes(); ++i) {
            waitUntilStill(station.peeler());
            g.tap(station.peeler()->getPosition());
        }
        waitUntilStill(station.potato());
        ASSERT_EQ(frame.seqNo(), first);
        g.drag(station.potato()->getPosition(), plateTarget(), 0.1);
        EXPECT_FALSE(frame.isDragging());
        waitForStep(first + 1);
        EXPECT_TRUE(near(station.potato()->getPosition(), potatoPeeled()));

        // No further stroke: the peeler lies far away and every pose near the
        // potato is dead.
        EXPECT_EQ(station.stage(), PeelAndMash::kPeeled);
        for (int i = 0; i < PeelAndMash::kPeelPoses - 1; ++i) {
            g.tap(pose(i));
        }
        EXPECT_EQ(sounds("potato_peel.mp3"), peels + strokes());
        EXPECT_EQ(station.stage(), PeelAndMash::kPeeled);

        // The potato may not be taken again between its landing on the plate
        // and the next step.
        const int pickUps = sounds("tool_pick_up.mp3");
        potatoToPlate();
        g.frames(62);
        ASSERT_EQ(frame.seqNo(), first + 1);
        ASSERT_EQ(station.potato()->numberOfRunningActions(), 0);
        g.drag(station.potato()->getPosition(), {400, 260}, 0.1);
        EXPECT_FALSE(frame.isDragging());
        EXPECT_EQ(sounds("tool_pick_up.mp3"), pickUps + 1);
        waitForStep(first + 2);
        EXPECT_TRUE(near(station.potato()->getPosition(), potatoOnPlate()));

        // Mashing: the masher while it slides in, and the potato of the step before.
        ASSERT_GT(station.masher()->numberOfRunningActions(), 0);
        g.down(station.masher()->getPosition());
        EXPECT_FALSE(frame.isDragging());
        g.up(station.masher()->getPosition());
        g.down(potatoOnPlate());
        EXPECT_FALSE(frame.isDragging());
        g.up(potatoOnPlate());
        EXPECT_TRUE(near(station.potato()->getPosition(), potatoOnPlate()));
        EXPECT_EQ(sounds("tool_pick_up.mp3"), pickUps + 1);
    }

private:
    int sounds(const char* file) const { return g.traced("sound", file); }
    engine::Sprite* hand() const { return frame.hintLayer->hand(); }
    bool handParked() const { return hand()->getPosition() == frame.hintLayer->parked(); }

    GameFixture& g;
    ViewFrame& frame;
    const PeelAndMash& station;
    const PeelAndMash::Description& d;
    int first;
};

}  // namespace testing_support
