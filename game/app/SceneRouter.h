// Where every screen and view is made, by route code and by class name, and
// which view follows which in each dish. Views ask here for their next
// scene instead of naming it.
#pragma once

#include "engine/Scene.h"
#include "shared/Dishes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class SceneRouter {
public:
    using Entry = DishViews::View;
    using Handover = DishViews::Handover;

    /// Class opened by route code 0..6, nullptr for any other code.
    static const char* classForRoute(int code);
    /// A new scene of the class; nothing (and a log line) when the class is
    /// unknown.
    static std::unique_ptr<engine::Scene> sceneFor(const std::string& className);
    static std::unique_ptr<engine::Scene> sceneForRoute(int code);
    /// Fades to the screen of a route code; any other code stays on the
    /// running scene. A dish's code starts its
    /// vegetable cycle (WHichBhel_VegCutting) at the first vegetable.
    static void fadeToRoute(int code, float seconds = 0.5f);
    /// Fades to a new scene of the class.
    static void fadeToClass(const std::string& className, float seconds = 0.5f);
    /// Every fade above and fadeToNext refuse, with a log line and before
    /// building anything, while an earlier change is still under way: the
    /// refused scene's build would otherwise already have written settings,
    /// called the host and moved the game state.
    static bool isChangeUnderWay(const std::string& refused);

    /// Where a view hands over to: the next class of its dish and the fade.
    struct Next {
        std::string className;
        float fadeSeconds = 0.5f;
    };
    /// The hand-over of a view to the next one of its dish. For the chopping
    /// views it runs the vegetable cycle (WHichBhel_VegCutting). Nothing for
    /// a view without a successor.
    static std::optional<Next> handOver(const std::string& viewClass);
    /// Fades from viewClass to its successor (handOver).
    static void fadeToNext(const std::string& viewClass);

    /// Fills the navigation seam (shared/Navigation.h) with the fades above,
    /// so the frame kit and the screens leave a scene through the router
    /// without including it. Called at start-up.
    static void installNavigation();
    /// Replaces the title by className at launch, at once (in a frame of no
    /// time, before any input), as if the player had come there; false for a
    /// class the table cannot build. A view of a dish also becomes the dish
    /// being cooked (whichLevelSelected). For --start.
    static bool startAtClass(const std::string& className);

    /// Every class a route or a chain may open: the title, the dish list,
    /// then each dish's views (its row's views()), in the dish table's order.
    static const std::vector<Entry>& classes();
    /// Every dish's chain of views, in the dish table's order.
    static const std::vector<Handover>& chains();
};
