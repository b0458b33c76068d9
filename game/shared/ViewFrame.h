// What every cooking view shares, written once: the overlays, the common
// pictures, the step counter and hand-over, the drag protocol, the
// more-apps button and the back key.
//
// A view is a direct subclass of engine::Layer that holds one ViewFrame and
// builds it first; its own file then holds only its props, its fixed points
// and its steps. The view's fixed method names (changeSeqNo, toNextView,
// MoreApp, TouchOn, ...) are one-line members that forward here.
#pragma once

#include "engine/Action.h"
#include "engine/Events.h"
#include "engine/Geometry.h"
#include "shared/Hint.h"
#include "shared/Layout.h"
#include "shared/Particle.h"
#include "shared/Screen.h"
#include "shared/Sounds.h"
#include "shared/StepRunner.h"
#include "shared/StepTable.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class setting_penal;
namespace engine {
class Layer;
class Node;
class ParticleSystem;
class Sprite;
}  // namespace engine

class ViewFrame : public LayoutFactors {
public:
    ViewFrame();
    ~ViewFrame();
    ViewFrame(const ViewFrame&) = delete;
    ViewFrame& operator=(const ViewFrame&) = delete;

    /// How a view departs from the usual frame; every view but DabeliView
    /// takes the defaults.
    struct Options {
        bool hintsUnderPanel = false;       // the hint layer is added before the panel and particles
        bool backgroundDust = true;         // the dusty particles over the background
        bool moreAppsSwitchesInput = true;  // the more-apps press switches input off, MoreApp on
        bool anyKeyLeaves = false;          // any key goes to the dish list, sounds and timers left
        bool cancelEndsTouch = true;        // a cancelled touch goes to the ended handler
    };

    /// The order the z-0 common pictures are created in (later ones draw on
    /// top of earlier ones); the background always comes first.
    enum class PictureOrder {
        TitleDustTable,  // background, title, dust, table
        DustTitleTable,  // background, dust, title, table
        DustTableTitle,  // background, dust, table, title
    };

    /// Where the more-apps button is created among the common pictures (it
    /// draws at z 10 wherever it is created).
    enum class MoreAppsAt {
        AfterTable,   // after all of them
        BeforeTable,  // just before the table
        BeforeTitle,  // just before the dish title
        AfterProps,   // the view adds it after its props (addMoreAppsButton)
    };

    struct Pictures {
        const char* title;  // dish title picture
        const char* background = "Common_Bg.png";
        bool moreAppsYFromTop = false;  // y = 768 - 60 * POSY instead of 768 * POSY - 60
        MoreAppsAt moreApps = MoreAppsAt::AfterTable;
        PictureOrder order = PictureOrder::TitleDustTable;

        // A view's pictures as one constant: Pictures{title}.ordered(...).
        constexpr Pictures ordered(PictureOrder o) const {
            Pictures p = *this;
            p.order = o;
            return p;
        }
        constexpr Pictures on(const char* bg) const {
            Pictures p = *this;
            p.background = bg;
            return p;
        }
        constexpr Pictures moreAppsFromTop() const {
            Pictures p = *this;
            p.moreAppsYFromTop = true;
            return p;
        }
        constexpr Pictures moreAppsBefore(MoreAppsAt where) const {
            Pictures p = *this;
            p.moreApps = where;
            return p;
        }
        constexpr Pictures moreAppsAfterProps() const { return moreAppsBefore(MoreAppsAt::AfterProps); }
    };

    using TouchHandler = std::function<void(engine::Vec2)>;

    // --- building ---------------------------------------------------------
    /// Steps 3 to 6 of building a view: "rectads" false, the back key, the
    /// layout factors, the settings panel, particle and hint layers.
    void build(engine::Layer& view, const char* className, const Options& options);
    void build(engine::Layer& view, const char* className) { build(view, className, Options()); }
    /// The common pictures: background, dish title, dust, table, more-apps.
    void addCommonPictures(const Pictures& pictures);
    /// build, then addCommonPictures: how a view begins.
    void build(engine::Layer& view, const char* className, const Pictures& pictures) {
        build(view, className);
        addCommonPictures(pictures);
    }
    /// The more-apps button, for views that create it after their own props.
    void addMoreAppsButton();
    /// The dish's place, taking no touch: its stall over the wall with the
    /// swaying string lights (on the background) ...
    void addSet(const char* file);
    /// ... and its work surface (on the table).
    void addCounter(engine::Node& table, const char* file);

    /// Adds a sprite of file at a design point, scaled (POSX, POSY) times
    /// scale.
    engine::Sprite* prop(const std::string& file, float x, float y, int z = 0, float scale = 1);
    engine::Sprite* prop(const std::string& file, engine::Vec2 design, int z = 0, float scale = 1) {
        return prop(file, design.x, design.y, z, scale);
    }

    // --- the step table -----------------------------------------------------
    /// The view's steps; the view fills it after creating its props.
    StepTable steps;
    /// The view's touch listener, running steps: the more-apps button first,
    /// then the current step's rows in order: a tap row whose prop the touch
    /// hits succeeds at once; a drag row picks its follower up when no drag
    /// and no success is under way, the prop is hit and neither it nor the
    /// follower moves (the pick-up sound, the hint hand hidden, the follower
    /// raised to the row's z); the follower follows the finger; an on-move row succeeds when
    /// the finger reaches its target; at the touch's end the usual debug
    /// line, then success on the target or the way home. A cancelled touch
    /// ends as a lifted one (not in DabeliView, which ignores it).
    void listenToSteps();
    /// The prop of the first row of step (nullptr when it has none).
    engine::Node* propOfStep(int step) { return steps.propOf(step); }
    /// What follows the finger at step: the first row's follower or prop.
    engine::Node* followerOfStep(int step) { return steps.followerOf(step); }

    // --- touches ----------------------------------------------------------
    /// TouchOn, then the maker's page (DabeliView: only the page).
    void MoreApp();
    engine::Node* dragged() const { return m_runner.dragged(); }

    /// A step's success has started outside a row's own (in a hook): no
    /// pick-up until the step advances.
    void beginSuccess() { m_runner.beginSuccess(); }

    // --- the burst and streams ----------------------------------------------
    /// The fruit burst of a step well done, at (layer coordinates) after
    /// delay seconds.
    /// With an accent true to the step beside it (chosen by the station or
    /// the view): chilli sparks, a leaf flutter, sev, a splash, a puff.
    void celebrate(engine::Vec2 at, float delay, Particle::Accent accent = Particle::Accent::None) {
        particleLayer->showParticle(at, false, delay);
        particleLayer->setAccent(accent);
    }
    /// The chef who pops up to cheer a step's burst (a child of the view).
    static constexpr const char* kStepChefName = "stepChef";
    /// A good drop's contact puff where what landed meets onto (the box of
    /// what it was dropped on, view points).
    void contactPuff(const engine::Node& landed, const engine::Rect& onto);
    /// A result's own celebration without a burst: its pictures hop
    /// together (about their common foot) and glints twinkle round them.
    void cheer(const std::vector<engine::Node*>& result);
    /// A stopped particle stream at design point (x, y), scaled (POSX, POSY)
    /// (x mirrored when asked), emitting 0.5 s each time it is restarted.
    engine::ParticleSystem* stream(const std::string& file, float x, float y, int z = 2,
                                   bool mirrored = false);
    engine::ParticleSystem* stream(const std::string& file, engine::Vec2 design, int z = 2,
                                   bool mirrored = false) {
        return stream(file, design.x, design.y, z, mirrored);
    }

    /// Before a long fade to the next view: from `from` seconds on the
    /// finished dish is carried to the middle of the counter and hops there,
    /// "Ready!" pops over it and breathes, with glints and steam.
    void readyToServe(const engine::Node& dish, float from);

    // --- steps and hand-over ----------------------------------------------
    /// changeSeqNo: adds 1 to seqNo; when it reaches lastSeqNo, hands over
    /// after handOverDelay seconds (0: at once). True when handing over.
    bool advanceStep(int lastSeqNo, float handOverDelay);
    /// toNextView: fades to the next view of the dish.
    void toNextView();
    /// Runs fn after delay seconds as the view's timer named key.
    void after(const std::string& key, float delay, std::function<void()> fn);

    // --- the step counter and the drag: read here, written only through
    // the operations below ----------------------------------------------------
    /// The current step, 1 when the view is built.
    int seqNo() const { return m_runner.seqNo(); }
    /// A finger holds a prop (or, in views that track it themselves, is down).
    bool isDragging() const { return m_runner.isDragging(); }
    /// Sets the step counter without handing over (a view's own jumps,
    /// tests); like advanceStep, it ends a success still under way, so the
    /// new step's props may be taken at once.
    void jumpToStep(int step) { m_runner.jumpToStep(step); }
    /// A drag begins with node (nullptr: the view moves what it holds itself).
    void beginDrag(engine::Node* node) { m_runner.beginDrag(node); }
    /// The drag ends where it is; the view handles what was held.
    void endDrag() { m_runner.endDrag(); }

    // --- the frame's fields -----------------------------------------------
    setting_penal* settingsPanel = nullptr;
    Particle* particleLayer = nullptr;
    Hint* hintLayer = nullptr;
    engine::Sprite* moreAppsButton = nullptr;
    engine::Sprite* background = nullptr;

    engine::Layer& view() const { return *m_view; }
    /// The view's class name (its scene's and the router's).
    const std::string& className() const { return m_className; }

private:
    void onKey(engine::KeyCode key);
    /// The view's all-at-once touch listener; handlers get the first touch
    /// in the view's coordinates.
    void listen(TouchHandler began, TouchHandler moved, TouchHandler ended);
    /// The more-apps button (tested first at every touch): press animation
    /// and MoreApp 0.8 s later. True when it was hit; handling goes on.
    bool pressMoreApps(engine::Vec2 p);
    /// The usual debug line "Vec2(POSX*%2.0f,POSY*%2.0f)" of a touch end.
    void logTouch(engine::Vec2 p) const;

    /// The result under a burst at (view points) hops; its radius.
    float cheerResult(engine::Vec2 at);
    void chefCheers();
    std::vector<engine::Node*> propsAt(engine::Vec2 at, bool evenMovingForLooks) const;
    /// The chef who cheers each step (design point, scale), beside the title.
    static constexpr engine::Vec2 kStepChefAt{712, 640};
    static constexpr float kStepChefScale = 0.85f;
    /// Where a dish finished before a long fade is carried to (design).
    static constexpr engine::Vec2 kPresentedAt{512, 300};

    StepRunner m_runner{*this};
    engine::Layer* m_view = nullptr;
    std::string m_className;
    Options m_options;
    bool m_moreAppsYFromTop = false;
};

/// The members every cooking view has under its fixed names: the private
/// constructor and init() its factory calls; the class's name (its scene's,
/// its frame's and the router's), its factories, the more-apps and input
/// one-liners, EntrySound (a view appears without a sound) and its frame.
/// It opens the class body, leaving it public.
// clang-format off
#define QCHEF_COOKING_VIEW(Class)                                                      \
private:                                                                               \
    Class() = default;                                                                 \
    template <class T>                                                                 \
    friend std::unique_ptr<T> buildLayer();                                            \
    bool init();                                                                       \
                                                                                       \
public:                                                                                \
    static constexpr const char* kName = #Class;                                       \
    static std::unique_ptr<Class> create() { return buildLayer<Class>(); }             \
    static std::unique_ptr<engine::Scene> createScene() { return sceneWith<Class>(); } \
    void MoreApp() { frame.MoreApp(); }                                                \
    void TouchOn() { setTouchEnabled(true); }                                          \
    void TouchOff() { setTouchEnabled(false); }                                        \
    void EntrySound() {}                                                               \
    ViewFrame frame
// clang-format on
