// The navigation seam's table, filled by the router.
#include "shared/Navigation.h"

#include "app/StoreLink.h"
#include "engine/Log.h"
#include "shared/ParentalGate.h"

namespace navigation {
namespace {
// Built on first use with every entry null, so it is ready however early install() is called.
Table& table() {
    static Table t;
    return t;
}
// Hands filled back, so a caller tests and logs in one condition.
bool installed(bool filled, const std::string& wanted) {
    if (!filled) {
        engine::log("no navigation installed: %s goes nowhere", wanted.c_str());
    }
    return filled;
}
}  // namespace

void install(const Table& t) {
    // Replaces the whole table: an entry left null in t also clears the one installed before.
    table() = t;
}

void toNextView(const std::string& viewClass) {
    if (installed(table().toNextView != nullptr, viewClass + "'s next view")) {
        table().toNextView(viewClass);
    }
}

void toClass(const std::string& className, float seconds) {
    if (installed(table().toClass != nullptr, className)) {
        table().toClass(className, seconds);
    }
}

void toRoute(int code, float seconds) {
    if (installed(table().toRoute != nullptr, "route " + std::to_string(code))) {
        table().toRoute(code, seconds);
    }
}

// Returns null when no router is installed, and passes on a null from the router, so callers must
// check before using the scene.
std::unique_ptr<engine::Scene> sceneForRoute(int code) {
    if (!installed(table().sceneForRoute != nullptr, "route " + std::to_string(code))) {
        return nullptr;
    }
    return table().sceneForRoute(code);
}

void openStorePage() {
    ParentalGate::openUrl(storeUrl());
}

}  // namespace navigation
