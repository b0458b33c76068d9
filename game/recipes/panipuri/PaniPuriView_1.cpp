// Pani puri, view 1: the dough.
#include "recipes/panipuri/PaniPuriView_1.h"

#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {
constexpr Dough::Description kDough{};

constexpr auto kPictures =
    ViewFrame::Pictures{"panipuri.png"}.ordered(ViewFrame::PictureOrder::DustTableTitle);
}  // namespace

bool PaniPuriView_1::init() {
    frame.build(*this, kName, kPictures);
    m_dough.build(frame, kDough, [this] { changeSeqNo(); });
    frame.steps.logTouchWith([](Vec2) {});  // this view writes no line at a touch's end
    frame.listenToSteps();
    TouchOn();
    return true;
}

Sprite* PaniPuriView_1::propOfStep(int step) {
    return static_cast<Sprite*>(frame.propOfStep(step));
}
