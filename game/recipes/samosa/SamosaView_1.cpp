// Samosa, view 1: the dough.
#include "recipes/samosa/SamosaView_1.h"

#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {
constexpr Dough::Description kDough{};

constexpr auto kPictures = ViewFrame::Pictures{"samosa.png"};
}  // namespace

bool SamosaView_1::init() {
    frame.build(*this, kName, kPictures);
    // The station builds on the frame set up just above; its callback goes through changeSeqNo,
    // which supplies kLastSeqNo and 0.5f to advanceStep.
    m_dough.build(frame, kDough, [this] { changeSeqNo(); });
    frame.listenToSteps();
    TouchOn();
    return true;
}

Sprite* SamosaView_1::propOfStep(int step) {
    // The downcast is unchecked, so the frame's prop for this step must really be a Sprite; a null
    // pointer stays null.
    return static_cast<Sprite*>(frame.propOfStep(step));
}
