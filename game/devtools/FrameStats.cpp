/*
 * Times each frame on the steady clock and turns the records into a per-scene table of medians,
 * 99th percentiles and worst cases. A measured step starts the clock, advances the loop, draws,
 * then stores one record that points to its scene by index. Nothing is summarised while frames are
 * being recorded; the table is worked out from the stored records when it is asked for. The file
 * wrapper holds a recorder only when it was given a path, and writes the table at the end of the
 * run.
 */
#include "devtools/FrameStats.h"

#include "engine/Engine.h"
#include "engine/MainLoop.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <utility>

namespace {

// A frame over this misses the 60 Hz display's next refresh.
constexpr double kBudgetMs = 1000.0 / 60.0;

struct Summary {
    std::size_t frames = 0;
    // Worst starts below zero so that even a frame of 0 ms replaces it and sets worstFrame.
    double median = 0, p99 = 0, worst = -1;
    std::uint64_t worstFrame = 0;
    std::size_t overBudget = 0;
    double medianMpx = 0;
};

// Nearest rank: the smallest time that at least that share of frames keep to.
double rank(const std::vector<double>& sorted, double share) {
    // For 10 frames, share 0.5 picks the 5th time and 0.99 gives ceil(9.9) = 10, the slowest. The
    // list must be sorted and not empty.
    const auto n = static_cast<double>(sorted.size());
    const auto k = static_cast<std::size_t>(std::max(1.0, std::ceil(share * n)));
    return sorted[k - 1];
}

std::string line(const std::string& name, const Summary& s) {
    char buf[200];
    std::snprintf(buf, sizeof buf, "\t%zu\t%.3f\t%.3f\t%.3f\t%llu\t%zu\t%.3f\n", s.frames, s.median, s.p99,
                  s.worst, static_cast<unsigned long long>(s.worstFrame), s.overBudget, s.medianMpx);
    // The name is joined outside the buffer, so a long one is not cut short.
    return name + buf;
}

}  // namespace

void FrameStats::beginFrame() {
    m_start = std::chrono::steady_clock::now();
}

void FrameStats::endFrame(engine::Engine& engine) {
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count();
    const engine::SceneManager& scenes = engine.scenes();
    const engine::Scene* shown =
        scenes.incomingScene() != nullptr ? scenes.incomingScene() : scenes.runningScene();
    add(shown != nullptr ? shown->getName() : std::string("-"), engine.frame(), ms,
        engine.platform().renderer().pixelsCovered() / 1e6);
}

void FrameStats::add(const std::string& scene, std::uint64_t frame, double ms, double mpx) {
    auto it = std::find(m_scenes.begin(), m_scenes.end(), scene);
    if (it == m_scenes.end()) {
        it = m_scenes.insert(m_scenes.end(), scene);
    }
    // Scenes are only ever appended, so a stored index stays valid.
    m_frames.push_back({static_cast<std::size_t>(it - m_scenes.begin()), frame, ms, mpx});
}

std::string FrameStats::table() const {
    auto summarise = [this](std::size_t scene, bool all) {
        Summary s;
        std::vector<double> times, mpx;
        for (const Frame& f : m_frames) {
            if (all || f.scene == scene) {
                times.push_back(f.ms);
                mpx.push_back(f.mpx);
                s.overBudget += f.ms > kBudgetMs ? 1 : 0;
                if (f.ms > s.worst) {
                    s.worst = f.ms;
                    s.worstFrame = f.number;
                }
            }
        }
        s.frames = times.size();
        if (!times.empty()) {
            // Times and pixels are sorted apart, so the two medians may come from different
            // frames.
            std::sort(times.begin(), times.end());
            s.median = rank(times, 0.5);
            s.p99 = rank(times, 0.99);
            std::sort(mpx.begin(), mpx.end());
            s.medianMpx = rank(mpx, 0.5);
        } else {
            // With no frames at all, the ALL line shows 0 instead of the starting -1.
            s.worst = 0;
        }
        return s;
    };
    std::string out = "scene\tframes\tmedian_ms\tp99_ms\tworst_ms\tworst_frame\tover_16_7_ms\tmedian_mpx\n";
    for (std::size_t i = 0; i < m_scenes.size(); ++i) {
        out += line(m_scenes[i], summarise(i, false));
    }
    return out + line("ALL", summarise(0, true));
}

bool FrameStats::write(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << table();
    // Flushing first brings out errors still held in the buffer; a failed open also ends up false
    // here.
    return static_cast<bool>(out.flush());
}

int FrameStats::measuredStep(engine::MainLoop& loop, engine::Engine& engine) {
    beginFrame();
    const int stepped = loop.stepOne();
    // A call that stepped nothing leaves no record, and the next beginFrame() restarts the clock.
    if (stepped == 0) {
        return 0;
    }
    if (!engine.scenes().hasEnded()) {
        engine.render();
    }
    endFrame(engine);
    return stepped;
}

FrameStatsFile::FrameStatsFile(std::string path) : m_path(std::move(path)) {
    if (!m_path.empty()) {
        m_stats = std::make_unique<FrameStats>();
    }
}

int FrameStatsFile::finish(int status) const {
    if (m_stats && !m_stats->write(m_path)) {
        std::fprintf(stderr, "quorvelchef: cannot write the frame stats to %s\n", m_path.c_str());
        // An earlier failure keeps its own code: 3 stays 3, while 0 becomes 1.
        return status != 0 ? status : 1;
    }
    return status;
}
