// The frying station: oil poured into a pan on the stove, the stove lit with
// a lighter, the dish's items put into the hot oil one by one, where they
// brown, then lifted out one by one with the frying spoon.
//
// A view holds one as a member and describes its dish in a constexpr
// Description (pictures, points, timings). The station creates its props on
// the view through the frame (the view calls the creating functions where
// its own props go between them), adds its four steps to the frame's step
// table and calls back into the view for the dish's own choreography.
#pragma once

#include "engine/Geometry.h"
#include "shared/IntArray.h"
#include "shared/Layout.h"
#include "shared/stations/Burner.h"

#include <cstdint>
#include <functional>

class ViewFrame;
namespace engine {
class Node;
class Sprite;
}  // namespace engine

class Frying {
public:
    static constexpr int kMostItems = 5;
    /// Opacity of an item the spoon has served (255 before).
    static constexpr std::uint8_t kServedOpacity = 250;

    /// A prop of the station: picture, where it waits, z, scale times the
    /// layout factors.
    struct Prop {
        const char* picture = nullptr;
        OffsetPoint start;
        int z = 0;
        float scale = 1;
    };

    /// How an item goes into the oil.
    enum class IntoOil {
        DipInArea,     // on the move, the finger entering an area (a batter bowl): dipped, then into the pan
        ReachingOil,   // on the move, the finger reaching the oil
        LetGoOverPan,  // let go over the pan's back; let go elsewhere it stays there, still held
    };

    /// Where an item comes to rest in the pan, by the number in it before.
    struct PanSpot {
        engine::Vec2 above;     // where it falls from, when it falls from above
        engine::Vec2 rest;      // where it comes to rest
        double browning = 0.2;  // seconds per browning picture
    };

    /// The oil and the lighter.
    struct Stove {
        // The oil bottle waits off-screen right and slides home (ease-back-out
        // 0.5 s) after bottleWait seconds.
        Prop bottle;
        double bottleWait = 0;
        engine::Vec2 bottleHome;
        bool bottleRaised = false;     // taken up to z 4 (else it keeps its z)
        bool oilOntoPanBack = false;   // its target is the pan's back (else the pan's front)
        bool bottleEasesHome = false;  // a miss: ease-out 0.3 s (else a plain 0.5 s move)
        int panFrontZ = 3;
        // The pour: to the pour point in pourIn s, tilted and upright again
        // in tilt s each with pourHold s between, pourRest s, then away.
        double pourIn = 0, tilt = 0, pourHold = 0, pourRest = 0;
        OffsetPoint pourExit;
        double streamAfter = 0;  // the oil stream shows from then for 0.8 s
        engine::Vec2 pourCelebration;
        double pourCelebrationAfter = 0;
        double lighterAfter = 0, lighterSeconds = 0;  // it slides in after the pour
        bool hintLighter = false;                     // the hand shows it to the fire as it arrives
        double lighterStepAfter = 0;                  // the lighting step begins
        // The lighter; it lights the stove when its flame's tip meets the fire.
        Prop lighter;
        engine::Vec2 lighterHome;
        const char* lightSound = nullptr;  // played as it lights
    };

    /// The stove of most dishes: the bottle comes in at once, pours quickly
    /// and leaves along the pour point's height; the lighter waits lit.
    static constexpr Stove usualStove() {
        Stove s;
        s.bottle = {"Common_Oil_icon.png", {{1200, 306}, {}}, 4};
        s.bottleHome = {737, 306};
        s.pourIn = 0.3;
        s.tilt = 0.2;
        s.pourHold = 0.8;
        s.pourExit = {{0, 475}, {1300, 0}};
        s.streamAfter = 0.5;
        s.pourCelebration = {207, 350};  // the oil in the pan
        s.pourCelebrationAfter = 1.0;
        s.lighterAfter = 1;
        s.lighterSeconds = 0.5;
        s.lighterStepAfter = 1.2;
        s.lighter = {"Common_Lighter_On.png", {{1300, 242}, {}}, 3};
        s.lighterHome = {773, 242};
        return s;
    }

    /// The five places on the plate of the dishes of five, and where the
    /// n-th of five falls into the pan and comes to rest.
    static constexpr IntArray<OffsetPoint, kMostItems> kPlateOfFive{{{
        {{755, 313}, {30, 0}},
        {{857, 323}, {30, 0}},
        {{919, 273}, {30, 0}},
        {{851, 231}, {30, 0}},
        {{752, 232}, {30, 0}},
    }}};
    static constexpr IntArray<PanSpot, kMostItems> kPanOfFive{{{
        {{205, 497}, {205, 404}, 0.2},
        {{101, 447}, {101, 382}, 0.2},
        {{297, 490}, {297, 364}, 0.2},
        {{216, 414}, {216, 345}, 0.2},
        {{143, 400}, {143, 340}, 0.2},
    }}};

    struct Description {
        Stove stove;
        // The items, waiting off-screen right of their homes until the stove
        // is lit.
        Prop item;
        int items = 0;
        IntArray<OffsetPoint, kMostItems> homes{};
        engine::Vec2 waiting;
        int takenZ = -1;  // < 0: it keeps its z while carried
        bool itemSound = true;
        bool takenWhileMoving = false;  // the finger wins over a move still running
        IntoOil into = IntoOil::ReachingOil;
        engine::Rect dipArea;  // origin a design point, size in screen units
        engine::Vec2 dipTop, dipBottom;
        bool fallsFromAbove = false;  // through the spot's point above (0.4 s), else straight to rest
        IntArray<PanSpot, kMostItems> panSpots{};
        const char* browning = nullptr;  // pictures browning + n + ".png", n firstBrowning..lastBrowning
        int firstBrowning = 0, lastBrowning = 0;
        // Input rests this long after the last item goes in (1.2 s after the others).
        double lastTouchOff = 1.2;
        // The frying spoon, its bowl 110 left of the finger.
        Prop spoon;
        engine::Vec2 spoonHome;
        bool spoonAlwaysHeld = false;                  // let go empty it stays too (else it goes home)
        engine::Rect servingArea{545, 234, 250, 100};  // origin a design point, size in screen units
        engine::Vec2 servedShift;                      // a served item's place from its home
        // The view's timer names.
        const char* nextStepTimer = "changeSeqNo";
        const char* countTimer = nullptr;
        bool probeLast = false;  // the probe is created after the spoon (else after the lighter)
    };

    /// The view's side.
    struct Hooks {
        std::function<void()> nextStep;       // the view's step counter goes on
        std::function<void()> countInOil;     // the view's count method, 1.2 s after each item goes in
        std::function<void()> lit;            // the dish's props come in once the stove is lit
        std::function<void()> intoOil;        // an item has just gone in (may be empty)
        std::function<void()> oneMoreInOil;   // counted, more to come (may be empty)
        std::function<void()> allInOil;       // the last counted (may be empty)
        const engine::Node* plate = nullptr;  // where the fried items are served
    };

    // --- building, in the view's order ------------------------------------
    /// Stove, fire, pan back, oil in the pan, oil stream, oil bottle, pan
    /// front, lighter and (unless it comes last) the probe.
    void createStove(ViewFrame& frame, const Description& dish);
    /// The items, in their order.
    void createItems();
    /// The frying spoon (and the probe when it comes last).
    void createSpoon();
    /// Four steps from first: oil, lighting, the items into the oil, the
    /// items out of it.
    void declareSteps(int first, Hooks hooks);

    // --- the view's choreography ---------------------------------------------
    /// The items slide in to their homes (move-to 0.5 s) after wait seconds.
    void itemsArrive(double wait);
    /// One more item in the oil: the count of the view's count method.
    void countInOil();

    // --- props and state ------------------------------------------------------
    engine::Sprite* bottle() const { return m_bottle; }
    engine::Sprite* oilInPan() const { return m_oilInPan; }
    engine::Sprite* oilStream() const { return m_oilStream; }
    engine::Sprite* panBack() const { return m_panBack; }
    engine::Sprite* panFront() const { return m_panFront; }
    engine::Sprite* fire() const { return m_burner.fire(); }
    engine::Sprite* lighter() const { return m_lighter; }
    /// Invisible, below the background; its box is the lighter's flame tip,
    /// later the spoon's bowl.
    engine::Sprite* probe() const { return m_burner.flameTip(); }
    engine::Sprite* spoon() const { return m_spoon; }
    /// Item 1..items.
    engine::Sprite* item(int number) const { return m_items[number - 1]; }
    int items() const { return m_dish->items; }
    /// Items counted in the oil (1.2 s after each goes in).
    int inOil() const { return m_inOil; }
    /// 1..items under the finger or on the spoon; 0 for none.
    int picked() const { return m_picked; }
    /// The spoon carries the picked item.
    bool isCarrying() const { return m_carrying; }

private:
    engine::Sprite* add(const Prop& prop);
    void pourOil();
    void flameTipTo(engine::Vec2 p);
    void light();
    void take(int number, engine::Vec2 p);
    void missed(engine::Vec2 p);
    void intoOil(int number, engine::Vec2 p);
    void moveSpoon(engine::Vec2 p);
    void serve();
    void nextStepAfter(float seconds);

    ViewFrame* m_frame = nullptr;
    const Description* m_dish = nullptr;
    Hooks m_hooks;

    Burner m_burner;
    SoundLoop m_sizzle;  // from the first item into the oil until the pan is empty
    engine::Sprite* m_panBack = nullptr;
    engine::Sprite* m_oilInPan = nullptr;
    engine::Sprite* m_oilStream = nullptr;
    engine::Sprite* m_bottle = nullptr;
    engine::Sprite* m_panFront = nullptr;
    engine::Sprite* m_lighter = nullptr;
    engine::Sprite* m_spoon = nullptr;
    IntArray<engine::Sprite*, kMostItems> m_items{};

    int m_inOil = 0;                       // counted 1.2 s after each goes in
    int m_picked = 0;                      // 1..items under the finger or on the spoon
    bool m_carrying = false;               // the spoon holds m_picked
    IntArray<bool, kMostItems> m_inPan{};  // an item in the oil stays there until served
};
