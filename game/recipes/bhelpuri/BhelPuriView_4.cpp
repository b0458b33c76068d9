// Bhel puri, view 4: eating.
#include "recipes/bhelpuri/BhelPuriView_4.h"

#include "engine/Scene.h"

using namespace engine;

namespace {
// The bhel puri on its plate; no hint, no chutneys.
constexpr Eating::Description kEating{
    BhelPuriView_4::kBites,
    {539, 262},  // the plate
    {{"bhel-puri.png", {539, 282}}},
};

constexpr auto kPictures = ViewFrame::Pictures{"bhel.png"};
}  // namespace

bool BhelPuriView_4::init() {
    frame.build(*this, kName, kPictures);
    m_eating.build(frame, kEating);
    eat();
    frame.listenToSteps();
    TouchOn();
    return true;
}
