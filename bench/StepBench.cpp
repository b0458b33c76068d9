// One frame of game logic: actions on many nodes, and particle simulation.
#include "BenchScene.h"

#include "engine/Actions.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace engine;

// 10,000 sprites, each repeating a sequence of move, scale and fade with
// delays between them; delays differ so the nodes are at different steps.
void BM_StepActions(benchmark::State& state) {
    // Comes from Arg(10000) in the registration below, so the node count can change there without
    // touching the body.
    const int nodes = static_cast<int>(state.range(0));
    bench::BenchEngine b;
    auto picture = bench::discTexture(32, 32, {200, 120, 40, 255}, "bench_node");
    for (int i = 0; i < nodes; ++i) {
        Sprite* s = b.layer->addChild(Sprite::createWithTexture(picture));
        // A grid of 100 columns. The integer division picks the row: i = 250 gives x = 500, y =
        // 14.
        const float x = static_cast<float>(i % 100) * 10, y = static_cast<float>(i / 100) * 7;
        s->setPosition(x, y);
        // Seventeen different waits, from 0 to 0.8 s, so neighbouring nodes run out of step.
        const double wait = (i % 17) * 0.05;
        // The last move, scale and fade undo the earlier ones, so each pass starts from the same
        // state and the load stays steady however many iterations run.
        s->runAction(repeatForever(sequence(delay(wait), moveTo(0.8, {x + 30, y + 20}), delay(0.1),
                                            scaleTo(0.5, 1.4), fadeTo(0.4, 90), delay(0.2),
                                            moveTo(0.6, {x, y}), scaleTo(0.3, 1.0), fadeIn(0.3))));
    }
    // Let every node reach a moving part of its sequence.
    backends::HeadlessPlatform::stepFrames(b.engine, 30);
    // Counted once, outside the timed loop; the actions repeat for ever, so the figure holds for
    // the whole run.
    long running = 0;
    for (const auto& child : b.layer->getChildren()) {
        running += child->numberOfRunningActions();
    }
    for (auto _ : state) {
        b.engine.step(backends::HeadlessPlatform::kFrameSeconds);
    }
    state.counters["actions"] = static_cast<double>(running);
    // The inverted rate is the step time divided by the action count: a 2 ms step over 10,000
    // actions reads as 200 ns.
    state.counters["per_action"] =
        benchmark::Counter(static_cast<double>(running),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StepActions)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 20 emitters of 200 live particles each (warm: as many born as die).
void BM_StepParticles(benchmark::State& state) {
    const int systems = static_cast<int>(state.range(0));
    const int perSystem = static_cast<int>(state.range(1));
    // Declared before the engine, so it is destroyed after it.
    bench::TempDir dir;
    bench::BenchEngine b;
    b.engine.setAssetRoot(dir.path);
    const std::string file = bench::writeParticleFile(dir.path, perSystem, true);
    if (file.empty()) {
        state.SkipWithError("cannot write the particle description");
        return;
    }
    std::vector<ParticleSystem*> list;
    for (int i = 0; i < systems; ++i) {
        ParticleSystem* p = b.layer->addChild(ParticleSystem::create(file));
        // Five emitters to a row: i = 7 lands at (450, 280).
        p->setPosition(static_cast<float>(50 + (i % 5) * 200), static_cast<float>(100 + (i / 5) * 180));
        list.push_back(p);
    }
    backends::HeadlessPlatform::stepFrames(b.engine, 120);
    long live = 0;
    for (ParticleSystem* p : list) {
        live += p->getParticleCount();
    }
    // per_particle divides by this count, so zero must stop the run here.
    if (live == 0) {
        state.SkipWithError("the particle systems emit nothing");
        return;
    }
    for (auto _ : state) {
        b.engine.step(backends::HeadlessPlatform::kFrameSeconds);
    }
    state.counters["particles"] = static_cast<double>(live);
    state.counters["per_particle"] =
        benchmark::Counter(static_cast<double>(live),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// The order matters: range(0) is the emitters, range(1) the particles for each.
BENCHMARK(BM_StepParticles)->Args({20, 200})->Unit(benchmark::kMicrosecond);

}  // namespace
