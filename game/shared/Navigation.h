// How the frame kit and the screens leave the running scene without
// knowing the router above them: the next view of a dish, a screen by its
// class name or route code, and the store page. The router fills the table
// at start-up (SceneRouter::installNavigation); before that, a way out only
// logs that it has nowhere to go.
#pragma once

#include "engine/Scene.h"

#include <memory>
#include <string>

namespace navigation {

/// The dish list's class name (the back key and the panel's home go there).
constexpr const char* kDishList = "Levelscreen";

struct Table {
    /// Fades from the view of that class to the next view of its dish.
    void (*toNextView)(const std::string& viewClass) = nullptr;
    /// Fades to a new scene of the class.
    void (*toClass)(const std::string& className, float seconds) = nullptr;
    /// Fades to the screen of a route code.
    void (*toRoute)(int code, float seconds) = nullptr;
    /// A new scene of a route code, or nothing.
    std::unique_ptr<engine::Scene> (*sceneForRoute)(int code) = nullptr;
};

/// Fills the table; called once at start-up (and by test fixtures).
void install(const Table& table);

void toNextView(const std::string& viewClass);
void toClass(const std::string& className, float seconds = 0.5f);
void toRoute(int code, float seconds = 0.5f);
std::unique_ptr<engine::Scene> sceneForRoute(int code);
/// Shows the grown-ups' gate; once it is passed, opens the developer page
/// (the engine traces it as "url").
void openStorePage();

}  // namespace navigation
