// Dabeli: the whole dish in one view of fourteen phases. The potato is
// peeled, moved to a plate and mashed; chutney and masala go into a bowl;
// oil, the potato and the mix are cooked in a pan and scooped out; four
// toppings go on the filling; the bun is cut, filled, fried on a second
// stage with two turns of the spatula, and eaten bite by bite.
//
// Phases 1 to 8 are counted by seqNo; from the ninth on seqNo stays at 9
// while the tool in hand, the bun and the frying tell the phases apart, and
// eating sets it to 10.
#pragma once

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "shared/IntArray.h"
#include "shared/ViewFrame.h"
#include "shared/stations/BiteCanvas.h"
#include "shared/stations/PeelAndMash.h"

#include <memory>
#include <string>

namespace engine {
class Node;
class ParticleSystem;
class RenderTarget;
class Sprite;
}  // namespace engine

// The odd view out: its own names for input on and off, no EntrySound, so
// its frame's members are written here rather than by QCHEF_COOKING_VIEW.
class DabeliView : public engine::Layer {
    DabeliView() = default;
    template <class T>
    friend std::unique_ptr<T> buildLayer();
    bool init();

public:
    static constexpr const char* kName = "DabeliView";
    static std::unique_ptr<DabeliView> create() { return buildLayer<DabeliView>(); }
    static std::unique_ptr<engine::Scene> createScene() { return sceneWith<DabeliView>(); }
    void MoreApp() { frame.MoreApp(); }
    ViewFrame frame;

    static constexpr int kToppings = 4;
    static constexpr int kPeelStrokes = PeelAndMash::kPeeled - 1;
    static constexpr int kBites = 4;
    static constexpr int kToolsSeqNo = 9;
    static constexpr int kEatingSeqNo = 10;

    /// The tool in the player's hand from phase 9 on.
    enum class Held {
        Nothing,
        FrySpoon,
        Bowl1,
        Bowl2,
        Bowl3,
        Bowl4,
        Knife,
        FillingSpoon,
        Lighter,
        Dabeli,
        Spatula
    };

    // Names below are part of the scene contract (scripts, traces); keep
    // their spelling.
    void changeSeqNo() { frame.advanceStep(kNoHandOver, 0); }
    void touch_off() { setTouchEnabled(false); }
    void touch_oN() { setTouchEnabled(true); }
    /// The next potato picture: peels 2 to 5, mashes 6 to 10.
    void changePotatoTexture() { m_peelAndMash.changePotatoTexture(); }
    /// The completion sound and a new star burst over the work.
    void complate_partical();
    /// The next masalaStage and the pictures it brings.
    void masalaTextureChanges();
    void MasalaMixItemOut();
    void masalaItemComeIn();
    void dabeliPart3_Out();
    void dabeliPart4_Out();
    void createDabeliDecoration_items();
    void dabelifry_create();
    void fireLighrt_changeAnimation();
    void eat();

    // --- for tests and scripts ---------------------------------------------
    const PeelAndMash& peelAndMash() const { return m_peelAndMash; }
    /// The potato's picture: peels 2 to 5, mashes 6 to 10.
    int potatoStage() const { return m_peelAndMash.stage(); }
    int masalaStage() const { return m_masalaStage; }
    Held held() const { return m_held; }
    bool decoDone(int bowl) const { return m_decoDone[bowl - 1]; }
    int biteCount() const { return m_biteCanvas.biteCount(); }
    engine::Layer* fryLayer() const { return m_fryLayer; }
    engine::RenderTarget* biteTarget() const { return m_biteCanvas.canvas(); }
    BiteCanvas& biteCanvas() { return m_biteCanvas; }

    engine::Sprite* potato() const { return m_peelAndMash.potato(); }
    engine::Sprite* peeler() const { return m_peelAndMash.peeler(); }
    engine::Sprite* plate() const { return m_peelAndMash.plate(); }
    engine::Sprite* masher() const { return m_peelAndMash.masher(); }
    engine::Sprite* board() const { return m_peelAndMash.board(); }
    engine::Sprite* mixingBowl() const { return m_mixingBowl; }
    engine::Sprite* chutneyInBowl() const { return m_chutneyInBowl; }
    engine::Sprite* masalaPack() const { return m_masalaPack; }
    engine::Sprite* chutneyBowl() const { return m_chutneyBowl; }
    engine::Sprite* stove() const { return m_stove; }
    engine::Sprite* pan() const { return m_pan; }
    engine::Sprite* panContent() const { return m_panContent; }
    engine::Sprite* potatoFilling() const { return m_potatoFilling; }
    engine::Sprite* oilBottle() const { return m_oilBottle; }
    engine::Sprite* potatoPlate() const { return m_potatoPlate; }
    engine::Sprite* frySpoon() const { return m_frySpoon; }
    engine::Sprite* spoonLoad() const { return m_spoonLoad; }
    engine::Sprite* toppingBowl(int bowl) const { return m_toppingBowls[bowl - 1]; }
    engine::Sprite* toppingOnFilling(int bowl) const { return m_fillingToppings[bowl - 1]; }
    engine::Sprite* bunTop() const { return m_bunTop; }
    engine::Sprite* knife() const { return m_knife; }
    engine::Sprite* peanutMasala() const { return m_peanutMasala; }
    engine::Sprite* fillingSpoon() const { return m_fillingSpoon; }
    engine::Sprite* lighter() const { return m_lighter; }
    engine::Sprite* fryFlame() const { return m_fryFlame; }
    engine::Sprite* spatula() const { return m_spatula; }
    engine::Sprite* fryPlate() const { return m_fryPlate; }
    engine::Sprite* dabeli() const { return m_dabeli; }
    engine::Sprite* tableCloth() const { return m_tableCloth; }

private:
    // changeSeqNo only counts: seqNo never comes back to 0, so no hand-over.
    static constexpr int kNoHandOver = 0;

    void createProps();
    void createToppingBowls();
    void createLaterTools();
    void declareSteps();

    // The phases, in play order. The potato station runs the first three;
    // the view adds the hint after the potato is on the plate and what
    // comes and goes while it is mashed.
    void potatoOnPlate();
    void mashed();
    void pourChutney();
    void shakeMasala();
    void pourOil();
    void tipPotato();
    void tipMix();
    void scoop();
    void putTopping(int bowl);
    void cutBun();
    void fillBun();
    void lightStove();
    void dabeliIntoPan();
    /// The spatula follows the finger with the dummy ahead of it: a turn
    /// when the dummy meets the dabeli.
    void pushSpatula(engine::Vec2 p);
    void letGoSpatula();
    bool spatulaMeetsDabeli() const;
    void firstTurn();
    void secondTurn();
    void biteAt(engine::Vec2 p);

    /// Places prop at pour (design point) tilted by angle; after hold
    /// seconds it straightens and moves to exit (design point) in 0.5 s.
    void tilt(engine::Sprite* prop, engine::Vec2 pour, float angle, float hold, engine::Vec2 exit);
    bool allToppingsOn() const;
    /// A tool let go outside keepArea goes home at once (and to homeZ, when
    /// given); inside it, it stays where it is.
    void letGo(engine::Sprite* tool, engine::Vec2 p, const engine::Rect& keepArea, engine::Vec2 home,
               int homeZ = -1);
    engine::Sprite* add(engine::Node& parent, const std::string& file, engine::Vec2 design, int z = 0);

    /// The bun of phases 11 and 12.
    enum class Bun { Whole, Cut, Filled };
    /// The dabeli on the frying stage.
    enum class Frying { NotInPan, InPan, TurnedOnce, Served };

    int m_masalaStage = 0;  // the pan's and the filling's pictures
    Held m_held = Held::Nothing;
    SoundLoop m_flameSound;  // the lit stove of phases 8 and 13, until the phase stops every sound
    SoundLoop m_sizzle;
    IntArray<bool, kToppings> m_decoDone{};
    Bun m_bun = Bun::Whole;
    Frying m_frying = Frying::NotInPan;
    engine::Layer* m_fryLayer = nullptr;

    PeelAndMash m_peelAndMash;  // phases 1 to 3: its board, potato, peeler, plate and masher
    engine::Sprite* m_mixingBowl = nullptr;
    engine::Sprite* m_chutneyInBowl = nullptr;
    engine::Sprite* m_chutneyStream = nullptr;
    engine::Sprite* m_masalaPack = nullptr;
    engine::ParticleSystem* m_turmericDust = nullptr;
    engine::Sprite* m_chutneyBowl = nullptr;
    engine::ParticleSystem* m_chutneyDrops = nullptr;
    engine::ParticleSystem* m_oilDrops = nullptr;
    engine::Sprite* m_stove = nullptr;
    engine::Sprite* m_pan = nullptr;
    engine::Sprite* m_panContent = nullptr;
    engine::Sprite* m_potatoFilling = nullptr;
    engine::Sprite* m_salt = nullptr;
    engine::Sprite* m_oilBottle = nullptr;
    engine::Sprite* m_potatoPlate = nullptr;
    engine::Sprite* m_frySpoon = nullptr;
    engine::Sprite* m_spoonLoad = nullptr;
    IntArray<engine::Sprite*, kToppings> m_toppingBowls{};
    engine::Sprite* m_fallingTopping = nullptr;
    engine::Sprite* m_fallingPotato = nullptr;
    IntArray<engine::Sprite*, kToppings> m_fillingToppings{};
    engine::ParticleSystem* m_completion = nullptr;

    engine::Sprite* m_bunBottom = nullptr;
    engine::Sprite* m_bunTop = nullptr;
    engine::Sprite* m_knife = nullptr;
    engine::Sprite* m_peanutMasala = nullptr;
    engine::Sprite* m_fillingSpoon = nullptr;

    engine::Sprite* m_fryStove = nullptr;
    engine::Sprite* m_fryFlame = nullptr;
    engine::Sprite* m_fryPan = nullptr;
    engine::Sprite* m_tableCloth = nullptr;
    engine::Sprite* m_lighter = nullptr;
    engine::Sprite* m_spatula = nullptr;
    engine::Sprite* m_fryPlate = nullptr;
    engine::Sprite* m_dabeli = nullptr;
    BiteCanvas m_biteCanvas;
    engine::Sprite* m_spatulaDummy = nullptr;
};
