// Samosa, view 4: chopping.
#include "recipes/samosa/SamosaView_4.h"

#include "engine/Scene.h"

using namespace engine;

namespace {
// A knife let go beside the vegetable stays where it fell; a vegetable let go
// beside the plate goes home 2 s later.
constexpr Chopping::Description kChopping{
    0.1f,   // firstCutPause
    false,  // knifeGoesHome
    2.0f,   // vegetableHomeAfter
    1.8f,   // plateCelebration
    false,  // quietUnderOverlays
};

constexpr auto kPictures = ViewFrame::Pictures{"samosaTitle.png"}
                               .ordered(ViewFrame::PictureOrder::DustTitleTable)
                               .moreAppsBefore(ViewFrame::MoreAppsAt::BeforeTable);
}  // namespace

bool SamosaView_4::init() {
    frame.build(*this, kName, kPictures);
    createProps();
    TouchOn();
    return true;
}

// The steps are the chopping board's: the knife, then the plate.
void SamosaView_4::createProps() {
    m_chopping.build(frame, kChopping);
    m_chopping.addSteps(1, [this] { changeSeqNo(); });
    frame.listenToSteps();
}
