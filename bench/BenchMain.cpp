// Runs the benchmarks and prints how far drawing through the engine is from
// drawing the same quads straight through SDL.
#include "engine/Log.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                auto& [sum, n] = m_times[run.benchmark_name()];
                sum += run.GetAdjustedRealTime();
                ++n;
            }
        }
    }

    void Finalize() override {
        const double engine = mean("BM_DrawFrame"), direct = mean("BM_DrawFrameDirect");
        if (engine > 0 && direct > 0) {
            GetOutputStream() << "draw ratio, separate runs (BM_DrawFrame / BM_DrawFrameDirect): "
                              << engine / direct
                              << "; BM_DrawRatio alternates the two and is steadier under load\n";
        }
        ConsoleReporter::Finalize();
    }

private:
    double mean(const std::string& name) const {
        auto it = m_times.find(name);
        return it == m_times.end() || it->second.second == 0 ? 0 : it->second.first / it->second.second;
    }

    std::map<std::string, std::pair<double, int>> m_times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // Loading particle descriptions logs a line each; keep the table readable.
    engine::setLogSink([](const std::string&) {});
    // Colour only on a terminal (this reporter replaces the library's own
    // choice from --benchmark_color).
    RatioReporter reporter(isatty(STDOUT_FILENO) != 0 ? benchmark::ConsoleReporter::OO_Defaults
                                                      : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
