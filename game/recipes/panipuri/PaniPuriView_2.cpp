// Pani puri, view 2: rolling and cutting.
#include "recipes/panipuri/PaniPuriView_2.h"

#include "engine/Actions.h"
#include "engine/Log.h"

#include <vector>

using namespace engine;

namespace {
// Fixed points, design space.
constexpr Vec2 kRollingPinHome{166, 392};
constexpr Vec2 kRollingPinUse{518, 397};
constexpr Vec2 kRollTop{507, 516};
constexpr Vec2 kRollBottom{507, 289};
constexpr Vec2 kCutterHome{857, 287};
constexpr Vec2 kCutterStart{1218, 287};

// Where the cutter lands, in cutting order.
constexpr Vec2 kCuts[PaniPuriView_2::kPuris] = {
    {387, 466}, {512, 499}, {626, 434}, {623, 313}, {488, 289}, {368, 352}, {504, 393},
};

// The board's drop area: origin in design points, size in screen units.
constexpr Rect kBoardArea{380, 219, 350, 200};

// The rolling pin leaves off the bottom of the screen (screen units).
constexpr Vec2 kRollingPinGone{507, -100};
// The pin's up-and-down hint, screen units above and below its place.
constexpr float kRollHintReach = 80;

constexpr int kRollStrokes = 5;
constexpr double kCutterMove = 0.5;
constexpr double kCutterWait = 1.0;
constexpr double kCuttingTime = 11.0;
}  // namespace

std::unique_ptr<PaniPuriView_2> PaniPuriView_2::create() {
    return buildLayer<PaniPuriView_2>();
}

std::unique_ptr<Scene> PaniPuriView_2::createScene() {
    return sceneWith<PaniPuriView_2>();
}

bool PaniPuriView_2::init() {
    m_touchLogCount = 1;
    frame.build(*this, kName);
    frame.listen([this](Vec2 p) { onTouchBegan(p); }, [this](Vec2 p) { frame.follow(p); },
                 [this](Vec2 p) { onTouchEnded(p); });
    TouchOn();
    ViewFrame::Pictures pictures{"panipuri.png", "SamosaView_2_Bg.png"};
    pictures.order = ViewFrame::PictureOrder::DustTitleTable;
    frame.addCommonPictures(pictures);
    createProps();
    scheduleUpdate();
    frame.hintLayer->OneWayHint(0.3f, frame.at(kRollingPinHome), m_dough->getPosition());
    return true;
}

void PaniPuriView_2::createProps() {
    m_board = frame.prop("SamosaView_2_Board.png", 493, 375);
    m_dough = frame.prop("SamosaView_2_rollDough_1.png", 499, 394);
    m_rollingPin = frame.prop("Common_rolling_pin_icon.png", kRollingPinHome);
    m_rollingPinInUse = frame.prop("Common_rolling_pin_use.png", kRollingPinUse);
    m_rollingPinInUse->setVisible(false);
    m_cutter = frame.prop("Panupuri_cutter.png", kCutterStart);
    for (int i = 0; i < kPuris; ++i) {
        m_cutPuris[i] = frame.prop("panipuri_cutting_use.png", kCuts[i], 0, 0);
    }
}

void PaniPuriView_2::onTouchBegan(Vec2 p) {
    frame.pressMoreApps(p);
    switch (frame.seqNo()) {
        case 1:
            if (m_rollingPin->isVisible()) {
                frame.pickUp(m_rollingPin, p, -1);
            }
            break;
        case 2:
            if (!frame.isSuccessPending() && m_rollingPinInUse->numberOfRunningActions() == 0 &&
                m_rollingPinInUse->getBoundingBox().containsPoint(p)) {
                roll();
            }
            break;
        case 3:
            if (m_cutter->isVisible()) {
                frame.pickUp(m_cutter, p, 4);
            }
            break;
        default:
            break;
    }
}

void PaniPuriView_2::onTouchEnded(Vec2 p) {
    logTouch(p);
    switch (frame.seqNo()) {
        case 1: {
            const Rect board{kBoardArea.origin.x * frame.POSX, kBoardArea.origin.y * frame.POSY,
                             kBoardArea.size.width, kBoardArea.size.height};
            if (frame.drop(p, board, moveTo(0.5, frame.at(kRollingPinHome)))) {
                m_rollingPin->setVisible(false);
                m_rollingPinInUse->setVisible(true);
                frame.after("changeSeqNo", 0.3f, [this] { changeSeqNo(); });
                const Vec2 pin = m_rollingPinInUse->getPosition();
                frame.hintLayer->TwoWayHint(0.3f, pin + Vec2(0, kRollHintReach),
                                            pin - Vec2(0, kRollHintReach));
            }
            break;
        }
        case 3:
            if (frame.drop(p, *m_dough, frame.at(kCutterHome))) {
                cut();
            }
            break;
        default:
            break;
    }
}

void PaniPuriView_2::logTouch(Vec2 p) {
    engine::logDebug("pos_cutting_use[%d]=Vec2(POSX*%2.0f,POSY*%2.0f);", m_touchLogCount, p.x, p.y);
    ++m_touchLogCount;
}

// Five strokes up and down the dough while it flattens picture by picture;
// then the pin leaves and the cutter comes in.
void PaniPuriView_2::roll() {
    frame.beginSuccess();
    frame.hintLayer->HideHandHint();
    m_rollingPinInUse->runAction(sequence(
        repeat(sequence(moveTo(1, frame.at(kRollTop)), moveTo(1, frame.at(kRollBottom))), kRollStrokes),
        delay(0.3), moveTo(0.5, kRollingPinGone)));
    frame.particleLayer->showParticle(m_dough->getPosition(), false, 10.1f);
    frame.after("changeSeqNo", 10.6f, [this] { changeSeqNo(); });
    m_cutter->runAction(sequence(delay(10.6), moveTo(0.5, frame.at(kCutterHome))));
    frame.hintLayer->OneWayHint(11.0f, frame.at(kCutterHome), m_dough->getPosition());
    m_dough->runAction(animate(
        {"SamosaView_2_rollDough_1.png", "SamosaView_2_rollDough_2.png", "SamosaView_2_rollDough_3.png",
         "SamosaView_2_rollDough_4.png", "SamosaView_2_rollDough_5.png"},
        2));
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
    frame.particleLayer->showParticle(m_dough->getPosition(), false, kCuttingTime);
    frame.after("changeSeqNo", 11.5f, [this] { changeSeqNo(); });
}
