// The process-wide game state: the choices and popup flags the screens hand
// each other. Plain variables, main thread only, never stored on disk. The
// names are part of the game's contract; keep their spelling.
#pragma once

#include "engine/Random.h"

#include <cstdint>

constexpr int kVideoPages = 30;

extern bool isIphone5;          // the screen matched one of the phone profile sizes
extern int i5_Width;            // inset subtracted from the x of the top-left corner buttons
extern int whichLevelSelected;  // route code: what the loading screen opens; while cooking, the dish's code
extern int whichFoodLevel;      // dish index 1..5 chosen on the dish selection screen
extern int whichlevel;          // page 0..4 the dish selection screen shows
extern bool isVideo[kVideoPages];  // per page: its locked dish was unlocked by a watched video
extern bool isFromMainScreen;      // the dish selection screen is being entered from the title screen
extern bool isGameLoaded;          // the first loading sound and ad caching are done this run
extern bool isLoadingScreen;       // a loading screen runs as an overlay: panel buttons are dead
extern bool isExitShow;            // the next-dish popup is showing
extern bool isEndPopShow;          // the quit popup is showing
extern int WHichBhel_VegCutting;   // vegetable 1..4 the chopping views work on
extern int lastGateSum;            // the grown-ups' gate's last sum, a * 100 + b (the next one differs)
extern bool gateSumsSeeded;        // the gate draws from gateRandom, not from the engine's generator
extern engine::Random gateRandom;  // real play's gate sums, seeded once per launch

/// Every variable back to its start value (tests and script runs).
void resetGameState();

/// Real play: the grown-ups' gate draws its sums from a generator of its
/// own, seeded with seed (the platform's entropy at each launch), so a child
/// cannot learn the answers. Without it (scripts, tests, random play) the
/// sums come from the engine's seeded generator and replay the same.
void seedGateSums(std::uint64_t seed);
/// 64 bits from the platform's entropy source, new at every call.
std::uint64_t launchEntropy();

/// A screen or view is being built: no popup or loading overlay of an
/// earlier scene can still be showing, so their flags go down with it.
void clearOverlayFlags();
