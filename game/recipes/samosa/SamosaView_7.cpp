// Samosa, view 7: eating.
#include "recipes/samosa/SamosaView_7.h"

#include "engine/Scene.h"

using namespace engine;

namespace {
constexpr Eating::Description kEating{
    SamosaView_7::kBites,
    {509, 245},  // the plate
    {{"Samosa.png", {522, 285}, 0.9f}},
    {{450, 314}, 0},  // the hand: from the left to the samosa
    true,             // the chutneys beside the plate
};

constexpr auto kPictures = ViewFrame::Pictures{"samosaTitle.png"}
                               .ordered(ViewFrame::PictureOrder::DustTitleTable)
                               .moreAppsBefore(ViewFrame::MoreAppsAt::BeforeTable);
}  // namespace

bool SamosaView_7::init() {
    frame.build(*this, kName, kPictures);
    m_eating.build(frame, kEating);
    eat();
    frame.listenToSteps();
    TouchOn();
    return true;
}
