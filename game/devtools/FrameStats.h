// Wall-clock time of every frame (its update and its draw), grouped by the
// scene on show: what `--frame-stats FILE` writes. Measurement only: nothing
// in the game reads these times.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
class MainLoop;
}  // namespace engine

class FrameStats {
public:
    /// A frame starts: its update (or updates) come next.
    void beginFrame();
    /// The frame begun last is drawn; it counts for the scene on show (the
    /// incoming one during a fade, so a view's first frames count for it).
    void endFrame(engine::Engine& engine);
    /// One frame of ms milliseconds, numbered frame, for scene, whose draw
    /// covered mpx million pixels.
    void add(const std::string& scene, std::uint64_t frame, double ms, double mpx = 0);

    /// A tab-separated table: the header line "scene frames median_ms p99_ms
    /// worst_ms worst_frame over_16_7_ms median_mpx" (the frames over a 60 Hz
    /// display's 16.7 ms, the median of the pixels each frame's draw
    /// covered, in millions), one line per scene in the order they first
    /// showed, and "ALL" for every frame.
    std::string table() const;
    /// Writes table() to path; false when it cannot.
    bool write(const std::string& path) const;

    /// Steps loop one frame, draws it with the platform's renderer and
    /// records both; returns what the loop's stepOne() returned.
    int measuredStep(engine::MainLoop& loop, engine::Engine& engine);

private:
    struct Frame {
        std::size_t scene;
        std::uint64_t number;
        double ms;
        double mpx;
    };
    std::vector<std::string> m_scenes;
    std::vector<Frame> m_frames;
    std::chrono::steady_clock::time_point m_start;
};

/// The stats of one run when a file was asked for (path not empty).
class FrameStatsFile {
public:
    explicit FrameStatsFile(std::string path);
    explicit operator bool() const { return m_stats != nullptr; }
    FrameStats* operator->() const { return m_stats.get(); }
    /// Writes the file (when asked for); returns status, or 1 when the file
    /// cannot be written.
    int finish(int status) const;

private:
    std::string m_path;
    std::unique_ptr<FrameStats> m_stats;
};
