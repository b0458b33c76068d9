// Vada pav, view 4: eating.
#include "recipes/vadapav/VadaPav_View_4.h"

#include "engine/Scene.h"

using namespace engine;

namespace {
constexpr Eating::Description kEating{
    VadaPav_View_4::kBites,
    {509, 245},                                // the plate
    {{"vada-cut-down.png", {513, 301}, 0.9f},  // the lower bun, the vada, the upper bun
     {"vada-1.png", {513, 314}, 0.9f},
     {"vada-cut-up.png", {514, 319}, 0.9f}},
    {{450, 314}, 1},  // the hand: from the left to the vada
    true,             // the chutneys beside the plate
};

constexpr auto kPictures = ViewFrame::Pictures{"vadapav.png"};
}  // namespace

bool VadaPav_View_4::init() {
    frame.build(*this, kName, kPictures);
    m_eating.build(frame, kEating);
    frame.listenToSteps();
    TouchOn();
    eat();
    return true;
}
