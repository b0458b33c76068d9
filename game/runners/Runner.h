// What main() hands a runner: the options it read, the assets folder and
// the play script, if any. One runner per platform: HeadlessRunner.cpp (play
// scripts and random play, no device), WindowRunner.cpp (a desktop window),
// PageRunner.cpp (a browser page); WindowedGame is the window's and the
// page's game.
#pragma once

#include "app/PlayScript.h"
#include "devtools/Monkey.h"
#include "engine/Trace.h"

#include <cstdio>
#include <memory>
#include <string>

struct Options {
    bool headless = false;
    bool trace = false;
    std::string script;
    int width = 1024;
    int height = 768;
    std::string dataDir;
    std::string assets;
    std::string frameStats;
    bool unpaced = false;
    // Random play.
    bool monkey = false;
    MonkeyOptions monkeyOptions;
    std::string start;
    bool fast = false;      // in a browser: frames as fast as it goes
    bool standIns = false;  // in a browser: the ad stand-ins of the desktop
};

/// One line per trace event on standard output (--trace).
inline void printTrace(const engine::TraceEvent& e) {
    std::printf("%.3f %s %s\n", e.time, e.kind.c_str(), e.text.c_str());
    std::fflush(stdout);
}

/// Headless: a play script (or a second of the title) at fixed frames.
int runHeadless(const Options& o, const std::string& assets, const PlayScript* script);
/// Headless random play (--monkey), a fresh game for each life.
int runRandomPlayer(Options& o, const std::string& assets);
/// In a desktop window; without SDL2, one line and status 1.
int runWindowed(const Options& o, const std::string& assets, const PlayScript* script);
/// In a browser page: the game outlives main(), the browser calls its frames.
int runInPage(const Options& o, const std::string& assets, std::unique_ptr<PlayScript> script);
/// Tells the page that the game stopped: its exit status, whether a play
/// script ran and the runner's message (empty on success).
void reportToPage(int status, bool scripted, const std::string& message);
