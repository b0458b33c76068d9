// The headless runner: play scripts and random play without any device,
// in fixed frames of 1/60 s.
#ifndef __EMSCRIPTEN__
#include "runners/Runner.h"

#include "app/Application.h"
#include "app/GameState.h"
#include "app/SceneRouter.h"
#include "backends/headless/HeadlessPlatform.h"
#include "devtools/FrameStats.h"
#include "engine/Engine.h"
#include "engine/MainLoop.h"
#include "shared/HostBridge.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Pictures decode the same every time: later games of random play reuse
// the first decoding of each file's bytes.
struct DecodeOncePlatform : backends::HeadlessPlatform {
    bool decodeImage(const std::vector<std::uint8_t>& bytes, engine::ImageData& out) override {
        static std::mutex guard;  // a decoding worker may call too
        static std::map<std::vector<std::uint8_t>, engine::ImageData> decoded;
        {
            std::lock_guard<std::mutex> lock(guard);
            const auto it = decoded.find(bytes);
            if (it != decoded.end()) {
                out = it->second;
                return true;
            }
        }
        if (!backends::HeadlessPlatform::decodeImage(bytes, out)) {
            return false;
        }
        std::lock_guard<std::mutex> lock(guard);
        decoded.emplace(bytes, out);
        return true;
    }
};

// A fresh headless game for each life and trial of random play.
struct HeadlessWorld : MonkeyWorld {
    explicit HeadlessWorld(const std::string& assets) : game(platform) {
        game.setAssetRoot(assets);
        game.setHost(std::make_unique<HeadlessHostBridge>());
        resetGameState();
        (void)app.applicationDidFinishLaunching();
    }
    engine::Engine& engine() override { return game; }
    DecodeOncePlatform platform;
    engine::Engine game;
    Application app;
};

}  // namespace

int runHeadless(const Options& o, const std::string& assets, const PlayScript* script) {
    backends::HeadlessPlatform platform;
    platform.setScreenSize(o.width, o.height);
    if (!o.dataDir.empty()) {
        platform.setDataDir(o.dataDir);
    }
    // Measured frames are drawn as in a window, so pictures decode as there.
    platform.setDecodesAhead(!o.frameStats.empty());
    engine::Engine engine(platform);
    engine.setAssetRoot(assets);
    engine.setHost(std::make_unique<HeadlessHostBridge>());
    if (o.trace) {
        engine.trace().setListener(printTrace);
    }
    resetGameState();
    Application app;
    if (!app.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "quorvelchef: the title screen could not be built\n");
        return 1;
    }
    if (!o.start.empty() && !SceneRouter::startAtClass(o.start)) {
        return 2;
    }
    FrameStatsFile stats(o.frameStats);
    auto step = [&](engine::MainLoop& loop) {
        return stats ? stats->measuredStep(loop, engine) : loop.stepOne();
    };
    if (!script) {
        // Nothing to play: show that launch works and stop.
        engine::MainLoop loop(engine);
        for (int i = 0; i < 60; ++i) {
            step(loop);
        }
        return stats.finish(0);
    }
    ScriptRunner runner(*script, engine,
                        [&](const std::string& path) { return platform.saveFrame(engine, path); });
    engine::MainLoop loop(engine, [&](engine::Engine&) { return runner.beforeStep(); });
    while (step(loop) > 0) {
    }
    if (engine.scenes().hasEnded()) {
        runner.gameEnded();
    }
    if (runner.exitCode() != 0) {
        std::fprintf(stderr, "%s\n", runner.message().c_str());
    }
    return stats.finish(runner.exitCode());
}

int runRandomPlayer(Options& o, const std::string& assets) {
    if (!o.headless || !o.script.empty()) {
        std::fprintf(stderr, "quorvelchef: --monkey runs with --headless and without --script\n");
        return 2;
    }
    o.monkeyOptions.start = o.start;
    o.monkeyOptions.makeWorld = [&] { return std::make_unique<HeadlessWorld>(assets); };
    return runMonkey(o.monkeyOptions);
}
#endif
