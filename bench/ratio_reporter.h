#pragma once
// A console reporter that also prints how many times slower one benchmark is than another
// ("<name>: <slow> / <fast> = Nx"), for benchmarks whose goal is a ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace benchratio {

struct Ratio {
    std::string label, slow, fast;
};

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    explicit RatioReporter(std::vector<Ratio> ratios) : ratios_(std::move(ratios)) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                time_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const Ratio& q : ratios_) {
            auto s = time_.find(q.slow), f = time_.find(q.fast);
            if (s != time_.end() && f != time_.end() && f->second > 0)
                std::printf("%s: %s / %s = %.2fx\n", q.label.c_str(), q.slow.c_str(),
                            q.fast.c_str(), s->second / f->second);
        }
    }

  private:
    std::vector<Ratio> ratios_;
    std::map<std::string, double> time_;
};

// Runs the benchmarks of the program with the reporter.
inline int runWithRatios(int argc, char** argv, std::vector<Ratio> ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchratio
