// Bhel puri, view 1: chopping one vegetable.
#include "recipes/bhelpuri/BhelPuriView_1.h"

#include "engine/Scene.h"

using namespace engine;

namespace {
// A knife or vegetable let go beside its target goes home after 0.5 s; no
// pick-up while the loading screen or the next-dish popup shows.
constexpr Chopping::Description kChopping{
    0.2f,  // firstCutPause
    true,  // knifeGoesHome
    0.5f,  // vegetableHomeAfter
    1.0f,  // plateCelebration
    true,  // quietUnderOverlays
};

constexpr auto kPictures = ViewFrame::Pictures{"bhel.png"};
}  // namespace

bool BhelPuriView_1::init() {
    frame.build(*this, kName, kPictures);
    createProps();
    TouchOn();
    return true;
}

// The steps are the chopping board's: the knife, then the plate.
void BhelPuriView_1::createProps() {
    m_chopping.build(frame, kChopping);
    m_chopping.addSteps(1, [this] { changeSeqNo(); });
    frame.listenToSteps();
}
