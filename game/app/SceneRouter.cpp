// The route table, the class table and the dishes' chains of views: the
// screens' own, then each dish's from its row of the dish table.
#include "app/SceneRouter.h"

#include "app/GameState.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "screens/Levelscreen.h"
#include "screens/Mainscreen.h"
#include "shared/Dishes.h"
#include "shared/Navigation.h"

#include <iterator>
#include <string_view>

namespace {
// Route codes 0 and 1; the dishes' codes come from their table (shared/Dishes.h).
constexpr const char* kScreenRoutes[] = {Mainscreen::kName, Levelscreen::kName};
static_assert(std::size(kScreenRoutes) == dishes::kFirstRoute, "the screens' routes come before the dishes'");

static_assert(std::string_view(navigation::kDishList) == Levelscreen::kName, "the seam names the dish list");
}  // namespace

const std::vector<SceneRouter::Entry>& SceneRouter::classes() {
    static const std::vector<Entry> table = [] {
        std::vector<Entry> t = {
            {Mainscreen::kName, &Mainscreen::createScene},
            {Levelscreen::kName, &Levelscreen::createScene},
        };
        for (const DishRow& dish : dishes::kAll) {
            const auto& views = dish.views().views;
            t.insert(t.end(), views.begin(), views.end());
        }
        return t;
    }();
    return table;
}

const std::vector<SceneRouter::Handover>& SceneRouter::chains() {
    static const std::vector<Handover> table = [] {
        std::vector<Handover> t;
        for (const DishRow& dish : dishes::kAll) {
            const auto& chain = dish.views().chain;
            t.insert(t.end(), chain.begin(), chain.end());
        }
        return t;
    }();
    return table;
}

const char* SceneRouter::classForRoute(int code) {
    if (code >= 0 && code < dishes::kFirstRoute) {
        return kScreenRoutes[code];
    }
    const DishRow* dish = dishes::byRoute(code);
    return dish ? dish->firstView : nullptr;
}

std::unique_ptr<engine::Scene> SceneRouter::sceneFor(const std::string& className) {
    for (const Entry& e : classes()) {
        if (className == e.className) {
            return e.factory();
        }
    }
    engine::log("no screen called %s", className.c_str());
    return nullptr;
}

std::unique_ptr<engine::Scene> SceneRouter::sceneForRoute(int code) {
    const char* name = classForRoute(code);
    // A code out of range gives null without a log line, unlike an unknown class name.
    return name ? sceneFor(name) : nullptr;
}

// The text serves only the log line. True means that the caller must give up its change.
bool SceneRouter::isChangeUnderWay(const std::string& refused) {
    if (!engine::Engine::get().scenes().isChangingScene()) {
        return false;
    }
    engine::log("%s refused: a scene change is already under way", refused.c_str());
    return true;
}

void SceneRouter::fadeToClass(const std::string& className, float seconds) {
    if (isChangeUnderWay(className)) {
        return;
    }
    // With no scene made, nothing is handed to the engine and the running scene stays.
    if (auto scene = sceneFor(className)) {
        engine::Engine::get().scenes().replaceSceneWithFade(seconds, std::move(scene));
    }
}

void SceneRouter::fadeToRoute(int code, float seconds) {
    if (isChangeUnderWay(std::string("route ") + std::to_string(code))) {
        return;
    }
    if (const DishRow* dish = dishes::byRoute(code)) {
        // A dish whose pictures are still on their way is asked for again
        // until they are there (the platform shows their progress).
        engine::Engine& e = engine::Engine::get();
        if (!e.platform().assetsReady(dish->assets)) {
            if (engine::Scene* running = e.scenes().runningScene()) {
                running->scheduleOnce("awaitDishAssets", 0.1f,
                                      [code, seconds] { fadeToRoute(code, seconds); });
            }
            return;
        }
        // A dish started by its route code (the dish list, the next-dish
        // popup) chops from the first vegetable, whatever an earlier exit
        // left; only the chopping views' own hand-overs count on.
        WHichBhel_VegCutting = 1;
    }
    if (auto scene = sceneForRoute(code)) {
        engine::Engine::get().scenes().replaceSceneWithFade(seconds, std::move(scene));
    }
}

std::optional<SceneRouter::Next> SceneRouter::handOver(const std::string& viewClass) {
    for (const Handover& h : chains()) {
        if (viewClass != h.from) {
            continue;
        }
        Next next{h.to, h.fadeSeconds};
        if (h.perVegetable) {
            // One vegetable per visit: the same view again until all four are done.
            ++WHichBhel_VegCutting;
            if (WHichBhel_VegCutting == 5) {
                WHichBhel_VegCutting = 1;
            } else {
                next.className = viewClass;
            }
        }
        return next;
    }
    return std::nullopt;
}

void SceneRouter::fadeToNext(const std::string& viewClass) {
    if (isLoadingScreen) {
        // The next dish's loading screen shows over the view: it routes.
        engine::log("%s stays under the loading screen", viewClass.c_str());
        return;
    }
    if (isChangeUnderWay(viewClass + "'s next view")) {
        return;
    }
    const std::optional<Next> next = handOver(viewClass);
    if (!next) {
        engine::log("%s has no next view", viewClass.c_str());
        return;
    }
    if (auto scene = sceneFor(next->className)) {
        engine::Engine::get().scenes().replaceSceneWithFade(next->fadeSeconds, std::move(scene));
    }
}

void SceneRouter::installNavigation() {
    navigation::Table t;
    t.toNextView = &fadeToNext;
    t.toClass = &fadeToClass;
    t.toRoute = &fadeToRoute;
    t.sceneForRoute = &sceneForRoute;
    navigation::install(t);
}

bool SceneRouter::startAtClass(const std::string& className) {
    auto scene = sceneFor(className);
    if (!scene) {
        return false;
    }
    // The dish a view belongs to: follow its chain back to a route's view.
    std::string head = className;
    for (int guard = 0; guard < 32; ++guard) {
        for (const DishRow& dish : dishes::kAll) {
            if (head == dish.firstView) {
                whichLevelSelected = dish.routeCode;
                guard = 32;
                break;
            }
        }
        bool found = false;
        for (const auto& h : chains()) {
            if (head == h.to && head != h.from) {
                head = h.from;
                found = true;
                break;
            }
        }
        if (!found) {
            break;
        }
    }
    // Applied at once, in a frame of no time, so that no input reaches
    // the title first.
    engine::Engine& e = engine::Engine::get();
    e.scenes().replaceScene(std::move(scene));
    e.step(0);
    return true;
}
