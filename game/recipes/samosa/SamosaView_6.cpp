// Samosa, view 6: filling the wrappers.
#include "recipes/samosa/SamosaView_6.h"

#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <string>

using namespace engine;

namespace {
// Fixed points, design space.
constexpr Vec2 kSpoonHome{512, 240};
constexpr Vec2 kScoop{280, 330};
constexpr Vec2 kLift{243, 363};
constexpr Vec2 kTrayHome{836, 255};
// The cones on the tray: back row left to right, then the front row.
constexpr Vec2 pos_samosa[SamosaView_6::kCones] = {
    {738, 292}, {827, 290}, {920, 289}, {725, 241}, {817, 240}, {902, 236},
};
// The spoon tips this far (screen units) right of and above a cone.
constexpr Vec2 kOverCone{80, 130};

// The pan's filling after each scoop, times POSAVG.
constexpr float kFillingLeft[SamosaView_6::kCones] = {0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0};

constexpr float kScale = 0.9f;
constexpr float kConeScale = 0.4f;
constexpr float kConeCheers = 2.6f;  // seconds after the drop: the cone's filling rises

constexpr auto kPictures = ViewFrame::Pictures{"samosaTitle.png"}
                               .ordered(ViewFrame::PictureOrder::DustTitleTable)
                               .moreAppsBefore(ViewFrame::MoreAppsAt::BeforeTable);
}  // namespace

// One step, six times: the spoon onto the pan, taken only at rest (a drop
// during its trip would start the next trip on top of it) and not over the
// more-apps button, which takes that touch alone.
void SamosaView_6::declareSteps() {
    auto& steps = frame.steps;
    steps.at(1, m_spoon)
        .keepZ()
        .only([this](Vec2 p) { return !frame.moreAppsButton->getBoundingBox().containsPoint(p); })
        .onto(*m_panFront)
        .portions(m_fillCount, kCones)
        .home(StepTable::slideTo(frame.at(kSpoonHome), 0.5))
        .onMoved([this](Vec2) { m_spoon->setLocalZOrder(4); })
        .then([this](Vec2) { fill(); });
    steps.logTouchesNumbered("pos_samosa");
}

bool SamosaView_6::init() {
    frame.build(*this, kName, kPictures);
    createProps();
    TouchOn();
    return true;
}

void SamosaView_6::createProps() {
    frame.prop("Common_Pan_Back.png", 205, 242, 0, kScale);
    m_filling = frame.prop("SamosaView_SamosaMix_1.png", 208, 256, 0, kScale);
    m_panFront = frame.prop("Common_Pan_Front.png", 205, 242, 0, kScale);
    m_spoon = frame.prop("Common_Spoon.png", kSpoonHome, 0, kScale);
    m_tray = frame.prop("tray-back.png", kTrayHome, 0, kScale);
    // The front row draws over the back row.
    auto row = [](int i) { return i < 3 ? 0 : 2; };
    for (int i = 0; i < kCones; ++i) {
        m_coneBacks[i] = frame.prop("Samosa-open-back.png", pos_samosa[i], row(i), kConeScale);
    }
    for (int i = 0; i < kCones; ++i) {
        m_coneFillings[i] = frame.prop("Masala-stuff.png", pos_samosa[i], row(i), 0);
    }
    for (int i = 0; i < kCones; ++i) {
        m_coneFronts[i] = frame.prop("Samosa-open-front.png", pos_samosa[i], row(i), kConeScale);
    }
    declareSteps();
    frame.listenToSteps();
}

// A drop on the pan: the next cone's scoop; the sixth hands over.
void SamosaView_6::fill() {
    const int n = ++m_fillCount;
    if (n > kCones) {
        return;
    }
    scoop(n);
    if (n < kCones) {
        return;
    }
    frame.celebrate(m_tray->getPosition(), 3.0f, Particle::Accent::Puff);
    frame.after("moveNext", 3.0f, [this] { moveNext(); });
}

// Scoop n: into the pan, up, over cone n, tip, and home; cone n fills and
// the pan empties a little.
void SamosaView_6::scoop(int n) {
    const Vec2 cone = frame.at(pos_samosa[n - 1]) + kOverCone;
    m_spoon->runAction(sequence(moveTo(0.3, frame.at(kScoop)), rotateTo(0.2, -30), delay(0.8),
                                rotateTo(0.2, 0), moveTo(0.3, frame.at(kLift)), moveTo(0.5, cone), delay(0.8),
                                moveTo(0.5, frame.at(kSpoonHome))));
    Sprite* spoon = m_spoon;
    m_spoon->runAction(sequence(delay(0.3), callFunc([spoon] { spoon->setTexture("spoonWithMasala.png"); }),
                                delay(2.3), callFunc([spoon] { spoon->setTexture("spoon.png"); })));
    m_coneFillings[n - 1]->runAction(
        sequence(scaleTo(0, 0.0f), delay(2.5), scaleTo(0.5, kConeScale * frame.POSAVG)));
    m_filling->runAction(sequence(delay(0.5), scaleTo(0.5, kFillingLeft[n - 1] * frame.POSAVG)));
    // The cone cheers as its filling rises, before the sixth's fade begins.
    frame.after("coneFilled" + std::to_string(n), kConeCheers, [this, n] {
        frame.cheer({m_coneBacks[n - 1], m_coneFillings[n - 1], m_coneFronts[n - 1]});
    });
}
