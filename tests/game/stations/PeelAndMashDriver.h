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
        : m_game(game),
          m_frame(viewFrame),
          m_station(peelAndMash),
          m_d(peelAndMash.description()),
          m_first(firstStep) {}

    // --- the layout on the headless screen (the factors are 1) ------------------
    engine::Vec2 potatoStart() const { return m_frame.at(m_d.potatoStart); }
    engine::Vec2 potatoPeeled() const { return potatoStart() - engine::Vec2{150, 0}; }
    engine::Vec2 plateTarget() const { return m_frame.at(m_d.plateTarget); }
    engine::Vec2 potatoOnPlate() const { return plateTarget() + engine::Vec2{-260, 30}; }
    engine::Vec2 plateWithPotato() const { return plateTarget() - engine::Vec2{250, 0}; }
    engine::Vec2 masherHome() const { return m_frame.at(m_d.masherHome); }
    engine::Vec2 masherWork() const { return m_frame.at(m_d.masherWork); }
    engine::Vec2 pose(int i) const { return m_frame.at(m_d.peelPoses[i]); }
    int strokes() const { return PeelAndMash::kPeeled - m_d.firstStage; }
    /// Inside no target of the three steps.
    static constexpr engine::Vec2 kNowhere{700, 600};

    // --- playing ---------------------------------------------------------------
    void waitUntilStill(engine::Sprite* s) {
        for (int i = 0; i < 900 && s->numberOfRunningActions() > 0; ++i) {
            m_game.frames(1);
        }
    }
    void waitForStep(int step) {
        for (int i = 0; i < 900 && m_frame.seqNo() < step; ++i) {
            m_game.frames(1);
        }
        ASSERT_EQ(m_frame.seqNo(), step);
    }
    /// Every stroke, each once the peeler has come to rest.
    void peel() {
        for (int i = 0; i < strokes(); ++i) {
            waitUntilStill(m_station.peeler());
            m_game.tap(m_station.peeler()->getPosition());
        }
    }
    void potatoToPlate() {
        waitUntilStill(m_station.potato());
        m_game.drag(m_station.potato()->getPosition(), plateTarget(), 0.2);
    }
    void mash() {
        waitUntilStill(m_station.masher());
        m_game.drag(m_station.masher()->getPosition(), masherWork(), 0.2);
    }
    /// Plays the station's steps until the view's seqNo is step (at most
    /// the step after the station's last).
    void playTo(int step) {
        if (m_frame.seqNo() == m_first && step > m_first) {
            peel();
            waitForStep(m_first + 1);
        }
        if (m_frame.seqNo() == m_first + 1 && step > m_first + 1) {
            potatoToPlate();
            waitForStep(m_first + 2);
        }
        if (m_frame.seqNo() == m_first + 2 && step > m_first + 2) {
            mash();
            waitForStep(m_first + 3);
        }
    }

    // --- checks ----------------------------------------------------------------
    void checkBuilt() {
        EXPECT_EQ(m_station.stage(), m_d.firstStage);
        EXPECT_TRUE(near(m_station.board()->getPosition(), m_frame.at(m_d.boardAt)));
        EXPECT_TRUE(near(m_station.potato()->getPosition(), potatoStart()));
        EXPECT_EQ(picture(m_station.potato()), m_station.potatoPicture(1));
        EXPECT_TRUE(near(m_station.peeler()->getPosition(), pose(0)));
        EXPECT_FLOAT_EQ(m_station.peeler()->getRotation(), -90);
        EXPECT_TRUE(near(m_station.plate()->getPosition(), m_frame.at(m_d.plateStart)));
        EXPECT_TRUE(near(m_station.masher()->getPosition(), m_frame.at(m_d.masherStart)));
    }

    /// From the build: every stroke on time, then the peeled potato, the
    /// board and the plate where the next step wants them.
    void checkPeeling() {
        ASSERT_EQ(m_frame.seqNo(), m_first);
        const int peels = sounds("potato_peel.mp3");
        const int bursts = sounds("success_playful_13.mp3");
        for (int stroke = 1; stroke <= strokes(); ++stroke) {
            const int stage = m_station.stage();
            const engine::Vec2 from = m_station.peeler()->getPosition();
            m_game.tap(from);
            EXPECT_EQ(sounds("potato_peel.mp3"), peels + stroke);
            m_game.frames(28);
            EXPECT_EQ(m_station.stage(), stage) << "the picture changes at the stroke's end";
            EXPECT_GT(m_station.peeler()->getPositionX(), from.x + 150);
            m_game.frames(1);
            EXPECT_EQ(m_station.stage(), stage + 1);
            EXPECT_EQ(picture(m_station.potato()), m_station.potatoPicture(stage + 1));
            if (stroke < strokes()) {
                // The peeler waits at the pose of the stage it found.
                EXPECT_TRUE(near(m_station.peeler()->getPosition(), pose(stage))) << "stroke " << stroke;
                EXPECT_EQ(m_frame.seqNo(), m_first);
            }
        }
        EXPECT_EQ(m_station.stage(), PeelAndMash::kPeeled);
        EXPECT_GT(m_station.peeler()->getPositionX(), 30000);
        // The last tap was 30 frames ago.
        m_game.frames(kPeeledFrames - 30 - 1);
        EXPECT_EQ(m_frame.seqNo(), m_first);
        m_game.frames(1);
        ASSERT_EQ(m_frame.seqNo(), m_first + 1);
        EXPECT_TRUE(near(m_station.potato()->getPosition(), potatoPeeled()));
        EXPECT_TRUE(near(m_station.board()->getPosition(), m_frame.at(m_d.boardAt) - engine::Vec2{150, 0}));
        EXPECT_TRUE(near(m_station.plate()->getPosition(), plateTarget()));
        EXPECT_EQ(sounds("success_playful_13.mp3"), bursts + (m_d.celebrates ? 1 : 0));
        m_game.frames(12);  // the hint starts 1.5 s after the last tap
        EXPECT_TRUE(near(hand()->getPosition(), potatoPeeled()));
    }

    /// At the step after the peeling: the potato onto the plate.
    void checkPotatoToPlate() {
        ASSERT_EQ(m_frame.seqNo(), m_first + 1);
        waitUntilStill(m_station.potato());
        const int bursts = sounds("success_playful_13.mp3");
        m_game.drag(m_station.potato()->getPosition(), plateTarget(), 0.2);
        EXPECT_FALSE(m_frame.isDragging());
        EXPECT_TRUE(handParked());
        EXPECT_EQ(m_station.potato()->getLocalZOrder(), 2);
        m_game.frames(kOnPlateFrames - 1);
        EXPECT_EQ(m_frame.seqNo(), m_first + 1);
        m_game.frames(1);
        ASSERT_EQ(m_frame.seqNo(), m_first + 2);
        EXPECT_TRUE(near(m_station.potato()->getPosition(), potatoOnPlate()));
        EXPECT_TRUE(near(m_station.plate()->getPosition(), plateWithPotato()));
        EXPECT_TRUE(near(m_station.board()->getPosition(), {-400, m_frame.at(m_d.boardAt).y}));
        EXPECT_EQ(sounds("success_playful_13.mp3"), bursts + (m_d.celebrates ? 1 : 0));
        m_game.frames(18);
        EXPECT_TRUE(near(m_station.masher()->getPosition(), masherHome()));
    }

    /// At the mashing step, the masher home: dropped anywhere in its area, it
    /// mashes in five beats, one picture a second, and leaves.
    void checkMashing() {
        ASSERT_EQ(m_frame.seqNo(), m_first + 2);
        waitUntilStill(m_station.masher());
        const int bursts = sounds("success_playful_13.mp3");
        const int pickUps = sounds("tool_pick_up.mp3");
        const engine::Rect area = m_frame.rectAt(m_d.mashArea);
        const engine::Vec2 inArea{area.maxX() - 17, area.maxY() - 20};
        m_game.drag(masherHome(), inArea, 0.2);
        EXPECT_FALSE(m_frame.isDragging());
        EXPECT_EQ(m_station.masher()->getLocalZOrder(), 3);
        EXPECT_TRUE(near(m_station.masher()->getPosition(), masherWork()));
        for (int beat = 1; beat <= PeelAndMash::kMashBeats; ++beat) {
            m_game.frames(1);
            EXPECT_EQ(picture(m_station.potato()), m_station.potatoPicture(PeelAndMash::kPeeled + beat));
            m_game.frames(59);
        }
        EXPECT_EQ(m_station.stage(), PeelAndMash::kPeeled + PeelAndMash::kMashBeats);
        m_game.frames(30);
        EXPECT_TRUE(near(m_station.masher()->getPosition(), {m_d.masherExitX, masherWork().y}));
        m_game.frames(kMashFrames - 300 - 30 - 1);
        EXPECT_EQ(m_frame.seqNo(), m_first + 2);
        m_game.frames(1);
        EXPECT_EQ(m_frame.seqNo(), m_first + 3);
        EXPECT_EQ(sounds("success_playful_13.mp3"), bursts + (m_d.celebrates ? 1 : 0));
        const bool beatsPickUp = m_d.mashBeatSound && std::string(m_d.mashBeatSound) == "tool_pick_up.mp3";
        EXPECT_EQ(sounds("tool_pick_up.mp3"), pickUps + 1 + (beatsPickUp ? PeelAndMash::kMashBeats : 0));
        if (m_d.mashBeatSound && !beatsPickUp) {
            EXPECT_EQ(sounds(m_d.mashBeatSound), PeelAndMash::kMashBeats);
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
        const Miss misses[] = {{m_first + 1, m_station.potato(), potatoStart()},
                               {m_first + 2, m_station.masher(), masherHome()}};
        for (const Miss& m : misses) {
            playTo(m.step);
            waitUntilStill(m.prop);
            const int bursts = sounds("success_playful_13.mp3");
            m_game.drag(m.prop->getPosition(), kNowhere, 0.2);
            EXPECT_FALSE(m_frame.isDragging());
            m_game.frames(15);  // halfway on a straight, even line
            EXPECT_TRUE(near(m.prop->getPosition(), (kNowhere + m.home) * 0.5f)) << "step " << m.step;
            m_game.frames(14);
            EXPECT_FALSE(near(m.prop->getPosition(), m.home)) << "step " << m.step << " came back too soon";
            m_game.frames(1);
            EXPECT_TRUE(near(m.prop->getPosition(), m.home)) << "step " << m.step;
            EXPECT_TRUE(handParked()) << "a miss starts no hint";
            m_game.frames(500);
            EXPECT_TRUE(handParked()) << "nor a late one";
            EXPECT_EQ(m_frame.seqNo(), m.step);
            EXPECT_EQ(sounds("success_playful_13.mp3"), bursts);
        }
    }

    /// From the build: only the current step's prop is taken, only when
    /// still, and never again once its success runs.
    void checkOnlyStillPropsTaken() {
        const int peels = sounds("potato_peel.mp3");
        // Peeling: the potato does not move, and the stroking peeler takes no tap.
        m_game.drag(potatoStart(), {800, 240}, 0.2);
        EXPECT_FALSE(m_frame.isDragging());
        EXPECT_TRUE(near(m_station.potato()->getPosition(), potatoStart()));
        m_game.tap(pose(0));
        m_game.tap(m_station.peeler()->getPosition());
        m_game.frames(40);
        EXPECT_EQ(m_station.stage(), m_d.firstStage + 1);
        EXPECT_EQ(sounds("potato_peel.mp3"), peels + 1);

        // The rest of the strokes; until the step changes the peeled potato
        // cannot be taken.
        for (int i = 1; i < strokes(); ++i) {
            waitUntilStill(m_station.peeler());
            m_game.tap(m_station.peeler()->getPosition());
        }
        waitUntilStill(m_station.potato());
        ASSERT_EQ(m_frame.seqNo(), m_first);
        m_game.drag(m_station.potato()->getPosition(), plateTarget(), 0.1);
        EXPECT_FALSE(m_frame.isDragging());
        waitForStep(m_first + 1);
        EXPECT_TRUE(near(m_station.potato()->getPosition(), potatoPeeled()));

        // No further stroke: the peeler lies far away and every pose near the
        // potato is dead.
        EXPECT_EQ(m_station.stage(), PeelAndMash::kPeeled);
        for (int i = 0; i < PeelAndMash::kPeelPoses - 1; ++i) {
            m_game.tap(pose(i));
        }
        EXPECT_EQ(sounds("potato_peel.mp3"), peels + strokes());
        EXPECT_EQ(m_station.stage(), PeelAndMash::kPeeled);

        // The potato may not be taken again between its landing on the plate
        // and the next step.
        const int pickUps = sounds("tool_pick_up.mp3");
        potatoToPlate();
        m_game.frames(62);
        ASSERT_EQ(m_frame.seqNo(), m_first + 1);
        ASSERT_EQ(m_station.potato()->numberOfRunningActions(), 0);
        m_game.drag(m_station.potato()->getPosition(), {400, 260}, 0.1);
        EXPECT_FALSE(m_frame.isDragging());
        EXPECT_EQ(sounds("tool_pick_up.mp3"), pickUps + 1);
        waitForStep(m_first + 2);
        EXPECT_TRUE(near(m_station.potato()->getPosition(), potatoOnPlate()));

        // Mashing: the masher while it slides in, and the potato of the step before.
        ASSERT_GT(m_station.masher()->numberOfRunningActions(), 0);
        m_game.down(m_station.masher()->getPosition());
        EXPECT_FALSE(m_frame.isDragging());
        m_game.up(m_station.masher()->getPosition());
        m_game.down(potatoOnPlate());
        EXPECT_FALSE(m_frame.isDragging());
        m_game.up(potatoOnPlate());
        EXPECT_TRUE(near(m_station.potato()->getPosition(), potatoOnPlate()));
        EXPECT_EQ(sounds("tool_pick_up.mp3"), pickUps + 1);
    }

private:
    int sounds(const char* file) const { return m_game.traced("sound", file); }
    engine::Sprite* hand() const { return m_frame.hintLayer->hand(); }
    bool handParked() const { return hand()->getPosition() == m_frame.hintLayer->parked(); }

    GameFixture& m_game;
    ViewFrame& m_frame;
    const PeelAndMash& m_station;
    const PeelAndMash::Description& m_d;
    int m_first;
};

}  // namespace testing_support
