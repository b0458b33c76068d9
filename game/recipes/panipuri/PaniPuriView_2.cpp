// Pani puri, view 2: rolling and cutting.
#include "recipes/panipuri/PaniPuriView_2.h"

#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <vector>

using namespace engine;

namespace {
// Fixed points, design space.
constexpr Vec2 kCutterHome{857, 287};
constexpr Vec2 kCutterStart{1218, 287};
constexpr Rolling::Description kRolling{kCutterHome};  // the cutter comes in after the rolling

// Where the cutter lands, in cutting order.
constexpr Vec2 kCuts[PaniPuriView_2::kPuris] = {
    {387, 466}, {512, 499}, {626, 434}, {623, 313}, {488, 289}, {368, 352}, {504, 393},
};

constexpr double kCutterMove = 0.5;
constexpr double kCutterWait = 1.0;
constexpr double kCuttingTime = 11.0;

constexpr auto kPictures = ViewFrame::Pictures{"panipuri.png"}
                               .on("SamosaView_2_Bg.png")
                               .ordered(ViewFrame::PictureOrder::DustTitleTable)
                               .moreAppsBefore(ViewFrame::MoreAppsAt::BeforeTable);
}  // namespace

// The steps: the pin onto the board and the tap that rolls (the rolling
// board's), then the cutter onto the sheet.
void PaniPuriView_2::declareSteps() {
    m_rolling.addSteps(1, *m_cutter, [this] { changeSeqNo(); });
    frame.steps.at(3, m_cutter)
        .only([this](Vec2) { return m_cutter->isVisible(); })
        .onto(*m_rolling.dough())
        .home(frame.at(kCutterHome))
        .then([this](Vec2) { cut(); });
    frame.steps.logTouchesNumbered("pos_cutting_use");
}

bool PaniPuriView_2::init() {
    frame.build(*this, kName, kPictures);
    frame.listenToSteps();
    TouchOn();
    createProps();
    scheduleUpdate();
    return true;
}

void PaniPuriView_2::createProps() {
    m_rolling.build(frame, kRolling);
    m_cutter = frame.prop("Panupuri_cutter.png", kCutterStart);
    for (int i = 0; i < kPuris; ++i) {
        m_cutPuris[i] = frame.prop("panipuri_cutting_use.png", kCuts[i], 0, 0);
    }
    declareSteps();
}

// The cutter lands on each place in turn and a puri grows under it.
void PaniPuriView_2::cut() {
    std::vector<ActionPtr> path;
    path.push_back(moveTo(kCutterMove, frame.at(kCuts[0])));
    for (int i = 1; i < kPuris; ++i) {
        path.push_back(delay(kCutterWait));
        path.push_back(moveTo(kCutterMove, frame.at(kCuts[i])));
    }
    m_cutter->runAction(sequence(std::move(path)));
    for (int i = 0; i < kPuris; ++i) {
        const double lands = kCutterMove + (kCutterMove + kCutterWait) * i;
        m_cutPuris[i]->runAction(sequence(delay(lands), scaleTo(1, 1.0f)));
    }
    m_cutter->runAction(sequence(delay(kCuttingTime), scaleTo(0, 0.0f)));
    frame.celebrate(m_rolling.dough()->getPosition(), kCuttingTime, Particle::Accent::Puff);
    frame.after("changeSeqNo", 11.5f, [this] { changeSeqNo(); });
}
