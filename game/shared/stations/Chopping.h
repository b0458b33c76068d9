// The chopping board of the samosa and bhel puri chopping views: one
// vegetable per visit, numbered by WHichBhel_VegCutting. The knife is dragged
// onto it (vegetable 1 takes two drops, the first a half cut) and chops it;
// the plate comes in and the chopped vegetable is dragged onto it; plate and
// vegetable leave together and the view's step operation hands over.
#pragma once

#include "shared/Particle.h"

#include <functional>
#include <string>

class ViewFrame;
namespace engine {
class Sprite;
}

class Chopping {
public:
    /// What differs between the dishes.
    struct Description {
        float firstCutPause;       // seconds between cut points 1 and 2 of the half cut
        bool knifeGoesHome;        // a knife let go beside the vegetable goes home; else it stays there
        float vegetableHomeAfter;  // seconds a vegetable let go beside the plate waits before going home
        float plateCelebration;    // delay of the celebration once the vegetable is on the plate
        bool quietUnderOverlays;   // no touch (more-apps included) while the loading screen or the next-dish
                                   // popup shows
    };
    /// Knife drops on the vegetable to the chop: vegetable 1 two, the others
    /// one (their cut counter starts at 1).
    static constexpr int kCutsToChop = 2;
    static constexpr int kVegetables = 4;

    /// The picture of vegetable 1..4 at a stage: 1 whole, 2 half cut
    /// (vegetable 1 only), 4 chopped.
    static std::string vegetableFile(int vegetable, int stage);

    /// The board, the vegetable of this visit, the plate and the knife, in
    /// that order, and the hint from the knife to the vegetable.
    void build(ViewFrame& frame, const Description& description);
    /// Steps first (the knife onto the vegetable) and first + 1 (the
    /// vegetable onto the plate); advance (the view's changeSeqNo) ends each.
    /// No debug line is written at a touch's end.
    void addSteps(int first, std::function<void()> advance);

    engine::Sprite* knife() const { return m_knife; }
    engine::Sprite* vegetable() const { return m_vegetable; }
    engine::Sprite* plate() const { return m_plate; }
    /// The vegetable 1..4 of this visit.
    int vegetableNumber() const { return m_number; }
    int cutCount() const { return m_cuts; }

private:
    void knifeOnVegetable();
    void firstCut();
    void chop();
    void toPlate();
    Particle::Accent accent() const;

    ViewFrame* m_frame = nullptr;
    Description m_description{};
    std::function<void()> m_advance;
    int m_number = 1;  // WHichBhel_VegCutting when the view was built
    int m_cuts = 0;    // knife drops on the vegetable (starting at 1 but for vegetable 1)
    engine::Sprite* m_vegetable = nullptr;
    engine::Sprite* m_plate = nullptr;
    engine::Sprite* m_knife = nullptr;
};
