// The shared frame of the cooking views.
// Index: building (build, the common pictures, the dish's place, props);
// the step table's runner (listenToSteps, stepBegan, stepMoved, stepEnded,
// succeed); touches and the drag (MoreApp, take, follow, release); streams;
// steps and hand-over (advanceStep, toNextView, after, the back key).
#include "shared/ViewFrame.h"

#include "app/GameState.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "shared/Motion.h"
#include "shared/Navigation.h"
#include "shared/Sounds.h"
#include "shared/setting_penal.h"

#include <cmath>

using namespace engine;

namespace {
// Tags the way home of a prop that stays held, so the finger can stop it.
constexpr int kHeldWayHomeTag = 0x4f4d45;
}  // namespace

ViewFrame::ViewFrame() = default;
ViewFrame::~ViewFrame() = default;

void ViewFrame::build(Layer& view, const char* className, const Options& options) {
    m_view = &view;
    m_className = className;
    m_options = options;
    m_seqNo = 1;
    m_isDragging = false;
    storeSetting("rectads", false);
    view.addKeyListener({[this](KeyCode key) { onKey(key); }});
    computeLayoutFactors();
    auto addPanel = [&] { settingsPanel = view.addChild(setting_penal::create(), 100); };
    auto addParticles = [&] { particleLayer = view.addChild(Particle::create(), 100); };
    auto addHints = [&] { hintLayer = view.addChild(Hint::create(), 50); };
    if (options.hintsUnderPanel) {
        addHints();
        addPanel();
        addParticles();
    } else {
        addPanel();
        addParticles();
        addHints();
    }
}

Sprite* ViewFrame::prop(const std::string& file, float x, float y, int z, float scale) {
    return addSprite(*m_view, file, at(x, y), z, POSX * scale, POSY * scale);
}

namespace {
// A dish's place, by its title picture: its stall over the wall and its
// work surface on the table.
struct DishSet {
    const char* title;
    const char* set;
    const char* counter;
};
constexpr DishSet kSets[] = {
    {"vadapav.png", "Set_vadapav.png", "Counter_vadapav.png"},
    {"samosa.png", "Set_samosa.png", "Counter_samosa.png"},
    {"samosaTitle.png", "Set_samosa.png", "Counter_samosa.png"},
    {"panipuri.png", "Set_panipuri.png", "Counter_panipuri.png"},
    {"bhel.png", "Set_bhelpuri.png", "Counter_bhelpuri.png"},
    {"dabeli.png", "Set_dabeli.png", "Counter_dabeli.png"},
};

const DishSet* setOf(const char* title) {
    for (const DishSet& d : kSets) {
        if (std::string(title) == d.title) {
            return &d;
        }
    }
    return nullptr;
}

// In the background's and the table's own points (the design space).
constexpr Vec2 kSetAt{512, 579};      // the band between the awning's hem and the table
constexpr Vec2 kCounterAt{512, 215};  // the table below its lip
constexpr float kLightsY = 712;       // where the strands of lights hang from
constexpr Vec2 kStrands[] = {{176, 2.9f}, {512, 3.4f}, {848, 3.1f}};  // x and seconds of each sway
}  // namespace

// The set (with its lights) and the counter are children of the background
// and the table, so
// the view's own drawing order (background, dust, title, table, props) stays
// as it is; they take no touch and go with the view.
void ViewFrame::addSet(const char* file) {
    addSprite(*background, file, kSetAt, 1, 1, 1);
    // The string lights sway, each strand on its own, for the view's life.
    int n = 0;
    for (const Vec2 strand : kStrands) {
        Sprite* lights =
            addSprite(*background, numberedPicture("Set_lights_", ++n), {strand.x, kLightsY}, 2, 1, 1);
        lights->setAnchorPoint({0.5f, 1.0f});
        const float period = strand.y;
        const float phase = static_cast<float>(n) * 1.7f;
        lights->setFlourish(
            [period, phase](float t) {
                engine::Pose p;
                p.rotation = 1.8f * std::sin(6.2831853f * t / period + phase);
                return p;
            },
            1e9f);
    }
}

void ViewFrame::addCounter(Node& table, const char* file) {
    addSprite(table, file, kCounterAt, 1, 1, 1);
}

void ViewFrame::addCommonPictures(const Pictures& pictures) {
    m_moreAppsYFromTop = pictures.moreAppsYFromTop;
    auto moreAppsIf = [&](MoreAppsAt here) {
        if (pictures.moreApps == here) {
            addMoreAppsButton();
        }
    };
    background = prop(pictures.background, 512, 384);
    const DishSet* dish = setOf(pictures.title);
    if (dish) {
        addSet(dish->set);
    }
    auto addTitle = [&] {
        moreAppsIf(MoreAppsAt::BeforeTitle);
        prop(pictures.title, 500, 709);
    };
    auto addDust = [&] {
        if (m_options.backgroundDust) {
            auto dust = ParticleSystem::create("backDustyParticles.plist");
            dust->setPosition(background->getPosition());
            m_view->addChild(std::move(dust));
        }
    };
    auto addTable = [&] {
        moreAppsIf(MoreAppsAt::BeforeTable);
        Sprite* table = prop("Common_Table.png", 512, 384);
        if (dish) {
            addCounter(*table, dish->counter);
        }
    };
    switch (pictures.order) {
        case PictureOrder::TitleDustTable:
            addTitle();
            addDust();
            addTable();
            break;
        case PictureOrder::DustTitleTable:
            addDust();
            addTitle();
            addTable();
            break;
        case PictureOrder::DustTableTitle:
            addDust();
            addTable();
            addTitle();
            break;
    }
    moreAppsIf(MoreAppsAt::AfterTable);
}

void ViewFrame::addMoreAppsButton() {
    const float y = m_moreAppsYFromTop ? 768 - 60 * POSY : 768 * POSY - 60;
    moreAppsButton = addSprite(*m_view, "more-apps.png", {1024 - 60 * POSX, y}, 10, POSX, POSY);
}

void ViewFrame::listen(TouchHandler began, TouchHandler moved, TouchHandler ended) {
    TouchAllAtOnce l;
    l.began = [began](const std::vector<Touch>& t) { began(t.front().location); };
    l.moved = [moved](const std::vector<Touch>& t) { moved(t.front().location); };
    l.ended = [ended](const std::vector<Touch>& t) { ended(t.front().location); };
    if (m_options.cancelEndsTouch) {
        l.cancelled = l.ended;
    }
    m_view->addTouchListener(l);
}

// --- the step table ----------------------------------------------------------

void ViewFrame::listenToSteps() {
    listen([this](Vec2 p) { stepBegan(p); }, [this](Vec2 p) { stepMoved(p); },
           [this](Vec2 p) { stepEnded(p); });
    m_view->addChild(motion::Watch::create([this] { bobWaitingProps(); }));
}

// The props the waiting step wants breathe gently, one bob after another,
// while nothing is carried, no success runs and they stand still.
void ViewFrame::bobWaitingProps() {
    if (m_isDragging || m_successPending || !Engine::get().input().isEnabled()) {
        return;
    }
    for (StepTable::Row* row : steps.rowsOf(m_seqNo)) {
        Node* prop = row->lateProp ? row->lateProp() : row->prop;
        if (!prop || prop == background || !prop->isVisible() || prop->getOpacity() == 0 ||
            prop->hasFlourish() || prop->numberOfRunningActions() > 0) {
            continue;
        }
        motion::bob(*prop);
    }
}

Node* ViewFrame::propOfStep(int step) {
    const auto rows = steps.rowsOf(step);
    return rows.empty() ? nullptr : rows.front()->prop;
}

Node* ViewFrame::followerOfStep(int step) {
    const auto rows = steps.rowsOf(step);
    if (rows.empty()) {
        return nullptr;
    }
    return rows.front()->follower ? rows.front()->follower() : rows.front()->prop;
}

// A touch at p may begin row: no drag and no success under way, its prop
// (when it has one) hit, neither the prop nor what follows the finger moving
// (unless the row allows it), and the row's condition met.
bool ViewFrame::accepts(const StepTable::Row& row, Vec2 p, const Node* prop, const Node* follower) const {
    if (m_isDragging || m_successPending) {
        return false;
    }
    if (prop && !prop->getBoundingBox().containsPoint(p)) {
        return false;
    }
    auto moving = [](const Node* n) { return n && n->numberOfRunningActions() > 0; };
    if (!row.whileMoving && (moving(prop) || moving(follower))) {
        return false;
    }
    return !row.condition || row.condition(p);
}

void ViewFrame::stepBegan(Vec2 p) {
    if (steps.touchFilter() && steps.touchFilter()(p)) {
        return;
    }
    pressMoreApps(p);
    for (StepTable::Row* row : steps.rowsOf(m_seqNo)) {
        if (row->target == StepTable::Target::Tap) {
            if (accepts(*row, p, row->prop, nullptr)) {
                if (row->onSuccess) {
                    row->onSuccess(p);
                }
                return;
            }
            continue;
        }
        Node* prop = row->lateProp ? row->lateProp() : row->prop;
        Node* follower = row->follower ? row->follower() : prop;
        if (!prop || !follower || !accepts(*row, p, prop, follower)) {
            continue;
        }
        m_takenAt = follower->getPosition();
        take(follower, row->z, row->sound, row->hintHand == StepTable::Row::HintHand::HiddenAtPickUp);
        m_row = row;
        beckon(row->targetNode);
        if (row->afterTake) {
            row->afterTake(p);
        }
        return;
    }
}

void ViewFrame::stepMoved(Vec2 p) {
    if (!dragged() || !m_row) {
        return;
    }
    if (m_row->hintHand == StepTable::Row::HintHand::HiddenAtMove) {
        hintLayer->HideHandHint();
    }
    if (m_dragged) {
        m_dragged->stopActionByTag(kHeldWayHomeTag);  // the finger has it again
    }
    follow(p);
    if (m_row->afterMove) {
        m_row->afterMove(p);
    }
    const bool reached =
        (m_row->target == StepTable::Target::BoxOnMove && m_row->targetNode &&
         m_row->targetNode->getBoundingBox().containsPoint(p)) ||
        (m_row->target == StepTable::Target::AreaOnMove && m_row->targetArea.containsPoint(p));
    if (reached) {
        succeed(p);
    }
}

void ViewFrame::stepEnded(Vec2 p) {
    if (steps.touchLog()) {
        steps.touchLog()(p);
    } else {
        logTouch(p);
    }
    if (!dragged() || !m_row) {
        return;
    }
    bool hit = false;
    switch (m_row->target) {
        case StepTable::Target::Box:
            hit = m_row->targetNode && m_row->targetNode->getBoundingBox().containsPoint(p);
            break;
        case StepTable::Target::Area:
            hit = m_row->targetArea.containsPoint(p);
            break;
        case StepTable::Target::Anywhere:
            hit = true;
            break;
        default:
            break;
    }
    if (hit) {
        succeed(p);
        return;
    }
    if (m_row->holdWhen && m_row->holdWhen(p)) {
        if (m_row->homeWhileHeld && m_dragged) {
            ActionPtr home = m_row->wayHome ? m_row->wayHome() : StepTable::easeTo(m_takenAt)();
            home->setTag(kHeldWayHomeTag);
            m_dragged->runAction(std::move(home));
        }
        if (m_row->afterMiss) {
            m_row->afterMiss(p);
        }
        return;
    }
    StepTable::Row* row = m_row;
    m_row = nullptr;
    release(row->wayHome ? row->wayHome() : StepTable::easeTo(m_takenAt)());
    sounds::miss();
    if (row->afterMiss) {
        row->afterMiss(p);
    }
}

void ViewFrame::succeed(Vec2 p) {
    StepTable::Row* row = m_row;
    m_row = nullptr;
    quietTarget();
    m_isDragging = false;
    if (row->hintHand == StepTable::Row::HintHand::HiddenAtPickUp) {
        hintLayer->HideHandHint();
    }
    m_successPending = row->holdsStep && (!row->closesStep || row->closesStep());
    if (m_dragged) {
        motion::land(*m_dragged);
    }
    if (row->target != StepTable::Target::Anywhere) {
        sounds::drop();
    }
    if (row->onSuccess) {
        row->onSuccess(p);
    }
}

bool ViewFrame::pressMoreApps(Vec2 p) {
    if (!moreAppsButton || !moreAppsButton->getBoundingBox().containsPoint(p)) {
        return false;
    }
    if (m_options.moreAppsSwitchesInput) {
        setTouchEnabled(false);
    }
    moreAppsButton->runAction(sequence(scaleTo(0.3, 0.8f), scaleTo(0.3, 1.0f)));
    after("MoreApp", 0.8f, [this] { MoreApp(); });
    return true;
}

void ViewFrame::MoreApp() {
    if (m_options.moreAppsSwitchesInput) {
        setTouchEnabled(true);
    }
    navigation::openStorePage();
}

void ViewFrame::take(Node* prop, int z, bool sound, bool hideHint) {
    if (sound) {
        playSound("tool_pick_up.mp3");
    }
    if (hideHint) {
        hintLayer->HideHandHint();
    }
    m_isDragging = true;
    m_dragged = prop;
    if (z >= 0) {
        prop->setLocalZOrder(z);
    }
    motion::popUp(*prop);
}

void ViewFrame::endDrag() {
    if (m_isDragging && m_dragged) {
        motion::settle(*m_dragged);
    }
    quietTarget();
    m_isDragging = false;
}

void ViewFrame::follow(Vec2 p) {
    if (m_isDragging && m_dragged) {
        m_dragged->setPosition(p);
    }
}

void ViewFrame::release(ActionPtr wayHome) {
    if (!m_isDragging || !m_dragged) {
        return;
    }
    m_isDragging = false;
    m_dragged->runAction(std::move(wayHome));
    motion::wobble(*m_dragged);
    quietTarget();
}

// The target of the carried prop swells gently while it is carried; it is
// looked up among the view's props, so one that left meanwhile is skipped.
void ViewFrame::beckon(const Node* target) {
    quietTarget();
    for (const auto& c : m_view->getChildren()) {
        if (c.get() == target && !c->hasFlourish()) {
            motion::beckon(*c);
            m_beckoned = target;
        }
    }
}

void ViewFrame::quietTarget() {
    for (const auto& c : m_view->getChildren()) {
        if (m_beckoned && c.get() == m_beckoned) {
            motion::settle(*c);
        }
    }
    m_beckoned = nullptr;
}

ParticleSystem* ViewFrame::stream(const std::string& file, float x, float y, int z, bool mirrored) {
    auto* ps = m_view->addChild(ParticleSystem::create(file), z);
    ps->setPosition(at(x, y));
    ps->setScale(mirrored ? -POSX : POSX, POSY);
    ps->setDuration(0.5f);
    ps->stopSystem();
    ps->setOnReset(sounds::sprinkle);
    return ps;
}

void ViewFrame::logTouch(Vec2 p) const {
    engine::logDebug("Vec2(POSX*%2.0f,POSY*%2.0f)", p.x, p.y);
}

bool ViewFrame::advanceStep(int lastSeqNo, float handOverDelay) {
    ++m_seqNo;
    m_successPending = false;
    if (m_seqNo != lastSeqNo) {
        return false;
    }
    if (handOverDelay > 0) {
        after("toNextView", handOverDelay, [this] { toNextView(); });
    } else {
        toNextView();
    }
    return true;
}

void ViewFrame::toNextView() {
    navigation::toNextView(m_className);
}

void ViewFrame::after(const std::string& key, float delay, std::function<void()> fn) {
    m_view->scheduleOnce(key, delay, std::move(fn));
}

void ViewFrame::onKey(KeyCode key) {
    if (isLoadingScreen) {
        return;  // the loading screen over the view only silences the sounds
    }
    if (m_options.anyKeyLeaves) {
        // Any key leaves; sounds and timers are left as they are.
        whichLevelSelected = 1;
        navigation::toClass(navigation::kDishList);
        Engine::get().audio().stopMusic();
        return;
    }
    if (key != KeyCode::Back) {
        return;
    }
    Engine::get().audio().stopAllEffects();
    m_view->unscheduleUpdate();
    m_view->unscheduleAllCallbacks();
    whichLevelSelected = 1;
    navigation::toClass(navigation::kDishList);
}
