// The potato station: a boiled potato is peeled with taps on a peeler,
// dragged onto a plate, and mashed by dropping the masher on it. Three steps
// in a row of the owning view's table; the view keeps what follows (the next
// props coming in, its hints) in its own choreography, called back here.
//
//     m_peelAndMash.build(frame, kPeelAndMash);
//     m_peelAndMash.addMasher();
//     m_peelAndMash.addSteps(1, {[this] { changeSeqNo(); }, nullptr, [this] { mashed(); }});
#pragma once

#include "engine/Geometry.h"
#include "shared/Layout.h"
#include "shared/Particle.h"
#include "shared/Screen.h"

#include <functional>
#include <string>

class ViewFrame;
namespace engine {
class Sprite;
}

class PeelAndMash {
public:
    /// The potato's stage once peeled: pictures 1 to 5 peel it, 6 to 10 mash it.
    static constexpr int kPeeled = 5;
    static constexpr int kMashBeats = 5;
    static constexpr int kPeelPoses = 5;

    /// What a dish makes of the station. The defaults are the layout every
    /// dish shares; a dish sets what differs.
    struct Description {
        // Pictures.
        const char* board = "Common_Board.png";
        const char* potatoPictures = "VadapavView_Potato_";  // + stage + ".png"
        const char* peeler = "EatingView_Peeler.png";
        const char* plate = "VadaPavView_plate.png";
        const char* masher = "VadaPavView_PotatoMasher.png";

        // Fixed points, design space.
        engine::Vec2 boardAt{526, 246};
        OffsetPoint potatoStart{{396, 572}, {100, -300}};
        /// Where the peeler waits for its next stroke; after the last it lies
        /// far off-screen.
        OffsetPoint peelPoses[kPeelPoses] = {
            {{350, 566}, {100, -300}},  // 1: where the peeler starts
            {{339, 506}, {100, -200}},  // 2
            {{364, 607}, {100, -300}},  // 3
            {{367, 446}, {100, -150}},  // 4
            {{30067, 446}, {0, 0}},     // 5
        };
        engine::Vec2 plateStart{1300, 240};
        engine::Vec2 plateTarget{844, 240};
        engine::Vec2 masherStart{-300, 333};
        engine::Vec2 masherHome{213, 333};
        engine::Vec2 masherWork{579, 411};
        engine::Rect mashArea{417, 260, 200, 200};  // design corner, size in screen units
        float masherExitX = 1300;                   // screen units

        /// The potato's stage at build. Each peel stroke adds one, up to
        /// kPeeled: 1 gives four strokes, 0 five (the first shows picture 1
        /// again). Picture 1 is shown at build either way.
        int firstStage = 1;
        /// Fruit bursts over the potato after each step.
        bool celebrates = true;
        /// Played with each mashed picture (nullptr: none).
        const char* mashBeatSound = nullptr;
    };

    /// The owning view's part of the steps.
    struct Choreography {
        std::function<void()> changeSeqNo;    // the view's step change, run 1.3 s / 6.5 s after a success
        std::function<void()> potatoOnPlate;  // after the potato landed on the plate (may be empty)
        std::function<void()> mashing;        // after the mashing began (may be empty)
    };

    /// Creates the board, the potato, the peeler and the plate, in that order.
    void build(ViewFrame& frame, const Description& description);
    /// Creates the masher (after the props a view draws between plate and masher).
    void addMasher();
    /// The three steps firstStep (peel), firstStep + 1 (the potato onto the
    /// plate) and firstStep + 2 (mash) in the view's table.
    void addSteps(int firstStep, Choreography choreography);

    /// The potato's next picture (the view's changePotatoTexture).
    void changePotatoTexture();
    /// The potato's stage: the number of the picture shown last.
    int stage() const { return m_stage; }
    /// Picture stage of the potato's file.
    std::string potatoPicture(int stage) const;

    const Description& description() const { return m_d; }
    engine::Sprite* board() const { return m_board; }
    engine::Sprite* potato() const { return m_potato; }
    engine::Sprite* peeler() const { return m_peeler; }
    engine::Sprite* plate() const { return m_plate; }
    engine::Sprite* masher() const { return m_masher; }

private:
    void peel();
    void potatoToPlate();
    void mash();
    void celebrate(engine::Vec2 at, float delay, Particle::Accent accent = Particle::Accent::None);

    ViewFrame* m_frame = nullptr;
    Description m_d;
    Choreography m_c;
    int m_stage = 1;

    engine::Sprite* m_board = nullptr;
    engine::Sprite* m_potato = nullptr;
    engine::Sprite* m_peeler = nullptr;
    engine::Sprite* m_plate = nullptr;
    engine::Sprite* m_masher = nullptr;
};
