// The shared frame of the cooking views.
// Index: building (build, the common pictures, the dish's place, props);
// the step table (listenToSteps: what every touch does before and after
// the runner plays the rows); the more-apps button; streams; steps and
// hand-over (advanceStep, toNextView, after, the back key).
#include "shared/ViewFrame.h"

#include "app/GameState.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Texture.h"
#include "shared/Motion.h"
#include "shared/Navigation.h"
#include "shared/Sounds.h"
#include "shared/setting_penal.h"

#include <algorithm>
#include <cmath>

using namespace engine;

ViewFrame::ViewFrame() = default;
ViewFrame::~ViewFrame() = default;

void ViewFrame::build(Layer& view, const char* className, const Options& options) {
    m_view = &view;
    m_className = className;
    m_options = options;
    m_runner.reset();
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
    particleLayer->onBurst([this](Vec2 at) { return cheerResult(at); });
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
    // The two forms agree only at POSY 1, where both give 708. At POSY 0.5 the first gives 768 -
    // 30 = 738 and the second 384 - 60 = 324.
    const float y = m_moreAppsYFromTop ? 768 - 60 * POSY : 768 * POSY - 60;
    moreAppsButton = addSprite(*m_view, "more-apps.png", {1024 - 60 * POSX, y}, 10, POSX, POSY);
}

// Wraps the three handlers so that each receives just the first touch of an event. front() relies
// on the list holding at least one touch.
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

// The frame answers what every touch does (a view dead under an overlay,
// the more-apps button, the debug line); the runner plays the rows.
void ViewFrame::listenToSteps() {
    listen(
        [this](Vec2 p) {
            if (steps.touchFilter() && steps.touchFilter()(p)) {
                return;
            }
            pressMoreApps(p);
            m_runner.began(p);
        },
        [this](Vec2 p) { m_runner.moved(p); },
        [this](Vec2 p) {
            if (steps.touchLog()) {
                steps.touchLog()(p);
            } else {
                logTouch(p);
            }
            m_runner.ended(p);
        });
    m_view->addChild(motion::Watch::create([this] { m_runner.bobWaitingProps(); }));
}

bool ViewFrame::pressMoreApps(Vec2 p) {
    if (!moreAppsButton || !moreAppsButton->getBoundingBox().containsPoint(p)) {
        return false;
    }
    if (m_options.moreAppsSwitchesInput) {
        // Input stays off until MoreApp switches it on again, so a second press cannot start
        // another animation and timer.
        setTouchEnabled(false);
    }
    // The press takes 0.3 + 0.3 = 0.6 seconds, so it is finished when the timer fires at 0.8.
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

namespace {
constexpr float kThumpGap = 116;       // the clear middle of "drop_thump.png", in its points
constexpr float kThumpSeconds = 0.2f;  // the impact marks' life

// The colour of what a puff is made of: the mean of the landed picture's
// lower half, much lightened, so flour puffs white and a bowl of chilli pink.
engine::Color3B puffColour(const Node& landed) {
    static std::vector<std::pair<std::string, engine::Color3B>> known;
    const auto* sprite = dynamic_cast<const Sprite*>(&landed);
    const Texture* t = sprite ? sprite->getTexture().get() : nullptr;
    const std::uint8_t* px = t ? t->pixels() : nullptr;
    if (!px) {
        return {255, 255, 255};
    }
    for (const auto& [name, colour] : known) {
        if (name == t->name()) {
            return colour;
        }
    }
    double r = 0, g = 0, b = 0, n = 0;
    for (int y = t->height() / 2; y < t->height(); y += 2) {
        for (int x = 0; x < t->width(); x += 2) {
            const std::uint8_t* p = px + (static_cast<std::size_t>(y) * static_cast<std::size_t>(t->width()) +
                                          static_cast<std::size_t>(x)) *
                                             4;
            if (p[3] > 200) {
                r += p[0];
                g += p[1];
                b += p[2];
                ++n;
            }
        }
    }
    auto light = [n](double c) {
        return static_cast<std::uint8_t>(n > 0 ? 255 - (255 - c / n) * 0.18 : 255);
    };
    const engine::Color3B colour{light(r), light(g), light(b)};
    known.emplace_back(t->name(), colour);
    return colour;
}
}  // namespace

// A good drop's puff, squeezed out where what lands meets what it lands on
// (the low part of where their boxes overlap), just below it in the
// drawing order.
void ViewFrame::contactPuff(const Node& landed, const Rect& onto) {
    if (landed.getParent() != m_view) {
        return;
    }
    const Rect box = landed.getBoundingBox();
    float x0 = std::max(box.minX(), onto.minX()), x1 = std::min(box.maxX(), onto.maxX());
    float y0 = std::max(box.minY(), onto.minY()), y1 = std::min(box.maxY(), onto.maxY());
    if (x0 > x1 || y0 > y1) {  // no overlap: under what lands
        x0 = box.minX();
        x1 = box.maxX();
        y0 = y1 = box.minY();
    }
    auto* puff = m_view->addChild(ParticleSystem::create("dropPuff.plist"), landed.getLocalZOrder() - 1);
    puff->setColor(puffColour(landed));
    puff->setPosition((x0 + x1) / 2, y0 + std::min(18.0f, (y1 - y0) * 0.2f));
    puff->setScale(std::clamp((x1 - x0) / 160.0f, 0.6f, 1.3f) * POSAVG);
    puff->setAutoRemoveOnFinish(true);
    // Impact marks either side of it, widening and gone in a fifth of a
    // second.
    const float across = std::clamp((x1 - x0) / kThumpGap, 0.6f, 2.2f);
    Sprite* thump = addSprite(*m_view, "drop_thump.png", {(x0 + x1) / 2, y0 + 10 * POSY},
                              landed.getLocalZOrder() + 1, 0.8f * across, 0.8f * POSAVG);
    thump->runAction(
        sequence(spawn(scaleTo(kThumpSeconds, 1.2f * across, 1.1f * POSAVG), fadeOut(kThumpSeconds)),
                 callFunc([thump] { thump->removeFromParent(); })));
}

// The result under a burst hops for joy: every prop whose box holds the
// burst's point (a bowl's back, content and front together, about their
// common foot). Answers the result's radius (0: nothing there).
// The props of the view (not the backdrop, nor what is held or, unless
// asked, already moving for looks) whose boxes hold at, no bigger than a
// pan or a board.
std::vector<Node*> ViewFrame::propsAt(Vec2 at, bool evenMovingForLooks) const {
    std::vector<Node*> found;
    for (const auto& c : m_view->getChildren()) {
        Node* n = c.get();
        if (!dynamic_cast<Sprite*>(n) || n == background || n == moreAppsButton || n == dragged() ||
            !n->isVisible() || n->getOpacity() == 0 || (n->hasFlourish() && !evenMovingForLooks) ||
            n->getScaleX() == 0 || n->getScaleY() == 0) {
            continue;
        }
        const Rect box = n->getBoundingBox();
        if (box.size.width > 620 * POSX || box.size.height > 460 * POSY || !box.containsPoint(at)) {
            continue;
        }
        found.push_back(n);
    }
    return found;
}

namespace {
// A sprite under n showing a picture whose name begins with stem.
bool showsPicture(const Node& n, const std::string& stem) {
    for (const auto& c : n.getChildren()) {
        const auto* sprite = dynamic_cast<const Sprite*>(c.get());
        if (sprite && sprite->isVisible() && sprite->getTexture() &&
            sprite->getTexture()->name().compare(0, stem.size(), stem) == 0) {
            return true;
        }
        if (showsPicture(*c, stem)) {
            return true;
        }
    }
    return false;
}
}  // namespace

// The chef pops up beside the dish's title and cheers each step well done,
// then ducks away; in a view where the chef already tastes the dish, he
// does not come twice.
void ViewFrame::chefCheers() {
    Node* chef = m_view->getChildByName(kStepChefName);
    if (chef) {
        chef->stopAllActions();
        chef->setVisible(false);  // (away between cheers)
    }
    if (showsPicture(*m_view, "chef_")) {
        return;
    }
    if (!chef) {
        chef = addSprite(*m_view, "chef_cheer.png", at(kStepChefAt), 60, 0, 0);
        chef->setName(kStepChefName);
    }
    chef->setVisible(true);
    chef->setScale(0);
    const float s = kStepChefScale * POSAVG;
    chef->runAction(sequence(easeBackOut(scaleTo(0.25, s)), delay(0.85), scaleTo(0.2, 0.0f), hide()));
    chef->setFlourish(
        [](float t) {
            engine::Pose p;
            p.offset = {0, 14 * std::abs(std::sin(3.1415927f * t / 0.38f))};
            p.rotation = 5 * std::sin(3.1415927f * t / 0.38f);
            return p;
        },
        1.3f);
}

float ViewFrame::cheerResult(Vec2 at) {
    chefCheers();
    const std::vector<Node*> result = propsAt(at, false);
    float foot = at.y, radius = 0;
    for (const Node* n : result) {
        const Rect box = n->getBoundingBox();
        foot = std::min(foot, box.minY());
        radius = std::max(radius, (box.size.width + box.size.height) / 4);
    }
    for (Node* n : result) {
        motion::cheer(*n, {at.x, foot});
    }
    return radius;
}

void ViewFrame::cheer(const std::vector<Node*>& result) {
    if (result.empty()) {
        return;
    }
    Rect all = result.front()->getBoundingBox();
    for (const Node* n : result) {
        const Rect b = n->getBoundingBox();
        const float x0 = std::min(all.minX(), b.minX()), y0 = std::min(all.minY(), b.minY());
        all = Rect(x0, y0, std::max(all.maxX(), b.maxX()) - x0, std::max(all.maxY(), b.maxY()) - y0);
    }
    const float midX = (all.minX() + all.maxX()) / 2;
    for (Node* n : result) {
        motion::cheer(*n, {midX, all.minY()});
    }
    auto glints = ParticleSystem::create("accentTwinkle.plist");
    glints->setPosition(midX, (all.minY() + all.maxY()) / 2);
    glints->setScale(std::clamp((all.size.width + all.size.height) / 300.0f, 0.75f, 1.2f));
    glints->setAutoRemoveOnFinish(true);
    particleLayer->addChild(std::move(glints), 1);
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

// The long fade to the next view begins on a finished dish: "Ready!" pops
// over it and breathes, glints twinkle round the badge and steam rises, so
// the scene still moves while it darkens. None of it takes a touch.
void ViewFrame::readyToServe(const Node& dish, float from) {
    const Vec2 shown = at(kPresentedAt);
    const Vec2 badgeAt{shown.x, shown.y + 190 * POSY};
    Sprite* badge = addSprite(*m_view, "ready_pop.png", badgeAt, 45, 0, 0);
    const float s = POSAVG;
    badge->runAction(sequence(delay(from + 0.5), easeBackOut(scaleTo(0.35, s)),
                              repeatForever(sequence(spawn(scaleTo(0.4, 1.12f * s), rotateTo(0.4, 6)),
                                                     spawn(scaleTo(0.4, s), rotateTo(0.4, -6))))));
    auto* glints = m_view->addChild(ParticleSystem::create("accentTwinkle.plist"), 46);
    glints->setPosition(badgeAt);
    glints->setDuration(-1);
    glints->setVisible(false);
    glints->runAction(sequence(delay(from + 0.7), show()));
    auto* steam = m_view->addChild(ParticleSystem::create("steam.plist"), dish.getLocalZOrder() + 1);
    steam->setPosition(shown.x, shown.y + 40 * POSY);  // rising off the dish, not over it
    steam->setScale(POSAVG);
    steam->setVisible(false);
    steam->runAction(sequence(delay(from + 0.9), show()));
    // The finished dish (its pictures under its middle, those at rest) is
    // carried forward to the middle of the counter and hops there.
    const Vec2 middle = dish.getPosition();
    after("presentDish", from, [this, middle, shown] {
        for (Node* n : propsAt(middle, true)) {
            if (n->numberOfRunningActions() == 0) {
                motion::present(*n, middle, shown);
            }
        }
    });
}

void ViewFrame::logTouch(Vec2 p) const {
    engine::logDebug("Vec2(POSX*%2.0f,POSY*%2.0f)", p.x, p.y);
}

bool ViewFrame::advanceStep(int lastSeqNo, float handOverDelay) {
    if (m_runner.advance() != lastSeqNo) {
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
    // The timer belongs to the view, so the back key's unscheduleAllCallbacks drops fn if it has
    // not run yet.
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
