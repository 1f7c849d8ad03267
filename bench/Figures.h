// Runs Google Benchmark functions and prints the figures we track as
// `name: value` lines, one per figure, on standard output.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace zozbench {

// Collects the mean real time per iteration of every run, in microseconds.
class Collector : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            microseconds[run.benchmark_name()] = seconds * 1e6;
        }
    }
    std::map<std::string, double> microseconds;
};

// Runs every registered benchmark and returns the mean time of each, in µs.
inline std::map<std::string, double> runAll(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    return collector.microseconds;
}

inline void print(const std::string& name, double value)
{
    std::printf("%s: %.3f\n", name.c_str(), value);
    std::fflush(stdout);
}

}  // namespace zozbench
