#include "app/GameState.h"

#include <algorithm>
#include <iterator>
#include <random>

// Every variable with its start value, written once: the definitions and
// resetGameState() both come from this list, so they cannot drift apart.
#define QCHEF_GAME_STATE(X)          \
    X(bool, isIphone5, false)        \
    X(int, i5_Width, 0)              \
    X(int, whichLevelSelected, 0)    \
    X(int, whichFoodLevel, 0)        \
    X(int, whichlevel, 0)            \
    X(bool, isFromMainScreen, false) \
    X(bool, isGameLoaded, false)     \
    X(bool, isLoadingScreen, false)  \
    X(bool, isExitShow, false)       \
    X(bool, isEndPopShow, false)     \
    X(int, WHichBhel_VegCutting, 1)  \
    X(int, lastGateSum, 0)           \
    X(bool, gateSumsSeeded, false)   \
    X(engine::Random, gateRandom, engine::Random())

#define QCHEF_DEFINE(type, name, start) type name = start;
QCHEF_GAME_STATE(QCHEF_DEFINE)
#undef QCHEF_DEFINE
bool isVideo[kVideoPages] = {};

void resetGameState() {
#define QCHEF_RESET(type, name, start) name = start;
    QCHEF_GAME_STATE(QCHEF_RESET)
#undef QCHEF_RESET
    std::fill(std::begin(isVideo), std::end(isVideo), false);
}

void seedGateSums(std::uint64_t seed) {
    gateRandom.reseed(seed);
    gateSumsSeeded = true;
}

std::uint64_t launchEntropy() {
    std::random_device device;  // the system's entropy (getrandom, the browser's crypto)
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

void clearOverlayFlags() {
    isLoadingScreen = false;
    isExitShow = false;
}
