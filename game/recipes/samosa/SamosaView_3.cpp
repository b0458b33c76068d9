// Samosa, view 3: frying.
#include "recipes/samosa/SamosaView_3.h"

#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shared/Screen.h"

using namespace engine;

namespace {
// Fixed points, design space.
constexpr Vec2 kTrayHome{660, 271};

// Unscaled offsets: the tray and its paper wait this far to the right until
// the stove is lit; the paper sits a little above the tray.
constexpr Vec2 kWaiting{600, 0};
constexpr Vec2 kPaperAbove{0, 10};
constexpr float kWaitingScale = 0.9f;

// The frying: the samosas are let go over the pan and lifted back onto the
// tray.
constexpr Frying::Description describeFrying() {
    Frying::Description d;
    d.stove = Frying::usualStove();
    d.stove.panFrontZ = 0;
    d.item = {"fry-1.png", {}, 0, kWaitingScale};
    d.items = SamosaView_3::kSamosas;
    // The samosas' slots on the tray.
    d.homes = {{{{{575, 311}, {}}, {{693, 314}, {}}, {{583, 259}, {}}, {{700, 268}, {}}}}};
    d.waiting = kWaiting;
    d.into = Frying::IntoOil::LetGoOverPan;
    d.panSpots = {{{{{}, {205, 404}}, {{}, {115, 368}}, {{}, {212, 342}}, {{}, {301, 353}}}}};
    d.browning = "fry-";
    d.firstBrowning = 2;
    d.lastBrowning = 6;
    d.spoon = {"Common_Fry_Spoon_Icon.png", {{851, 165}, kWaiting}, 0, kWaitingScale};
    d.spoonHome = {851, 165};
    d.spoonAlwaysHeld = true;
    d.nextStepTimer = "chnageSeqNo";
    d.countTimer = "changeSamosaCount";
    return d;
}
constexpr Frying::Description kFrying = describeFrying();

constexpr auto kPictures = ViewFrame::Pictures{"samosa.png"}
                               .ordered(ViewFrame::PictureOrder::DustTitleTable)
                               .moreAppsFromTop()
                               .moreAppsAfterProps();
}  // namespace

// Oil, lighting, four samosas into the oil, four lifted out.
void SamosaView_3::declareSteps() {
    Frying::Hooks hooks;
    hooks.nextStep = [this] { chnageSeqNo(); };
    hooks.countInOil = [this] { changeSamosaCount(); };
    hooks.lit = [this] { bringTray(); };
    hooks.plate = m_tray;
    m_frying.declareSteps(1, std::move(hooks));
    frame.steps.logTouchWith([this](Vec2 p) {
        engine::logDebug("pos_samosa[%d]=Vec2(POSX*%2.0f,POSY*%2.0f);", m_logCount, p.x, p.y);
        ++m_logCount;
    });
}

bool SamosaView_3::init() {
    frame.build(*this, kName, kPictures);
    createProps();
    TouchOn();
    return true;
}

void SamosaView_3::createProps() {
    // A sprite at a position in screen units, scaled 0.9.
    auto waiting = [this](const char* file, Vec2 pos) {
        return addSprite(*this, file, pos, 0, kWaitingScale * frame.POSX, kWaitingScale * frame.POSY);
    };

    m_frying.createStove(frame, kFrying);
    frame.addMoreAppsButton();
    const Vec2 tray = frame.at(kTrayHome) + kWaiting;
    m_tray = waiting("tray-back.png", tray);
    m_paper = waiting("paper.png", tray + kPaperAbove);
    m_frying.createSpoon();
    m_frying.createItems();
    declareSteps();
    frame.listenToSteps();
}

// The stove is lit: the tray with the samosas comes in.
void SamosaView_3::bringTray() {
    const Vec2 tray = frame.at(kTrayHome);
    m_tray->runAction(sequence(delay(1), moveTo(0.5, tray)));
    m_paper->runAction(sequence(delay(1), moveTo(0.5, tray)));
    m_frying.itemsArrive(1);
}
