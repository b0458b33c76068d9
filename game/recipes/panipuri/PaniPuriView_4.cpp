// Pani puri, view 4: peeling and mashing the potato.
#include "recipes/panipuri/PaniPuriView_4.h"

using namespace engine;

namespace {

// The shared potato layout; this potato takes five strokes, the first
// showing the whole potato again.
constexpr PeelAndMash::Description kPeelAndMash = [] {
    PeelAndMash::Description d;
    d.firstStage = 0;
    return d;
}();

constexpr auto kPictures = ViewFrame::Pictures{"panipuri.png"}
                               .ordered(ViewFrame::PictureOrder::DustTitleTable)
                               .moreAppsBefore(ViewFrame::MoreAppsAt::BeforeTable);
}  // namespace

// The steps: peel (five taps), the potato onto the plate, mash; nothing of
// the view's own follows them.
void PaniPuriView_4::declareSteps() {
    m_peelAndMash.addSteps(1, {[this] { changeSeqNo(); }, nullptr, nullptr});
}

bool PaniPuriView_4::init() {
    frame.build(*this, kName, kPictures);
    scheduleUpdate();
    TouchOn();
    createProps();
    return true;
}

void PaniPuriView_4::createProps() {
    m_peelAndMash.build(frame, kPeelAndMash);
    m_peelAndMash.addMasher();
    declareSteps();
    frame.listenToSteps();
}
