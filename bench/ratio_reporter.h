#pragma once
// A console reporter for benchmarks whose goal is a ratio or a figure, on a shared, loaded
// machine. Every benchmark runs several times in the one process, the repetitions of all the
// benchmarks interleaved, so both sides of a ratio see much the same load. At the end it
// prints, each with the load average of that moment:
//   "<label>: <slow> / <fast> = Nx": the median of the per-repetition ratios of CPU time per
//   iteration (repetition k of one against repetition k of the other), with their range;
//   "<label>: <benchmark> <counter> = V": the median of a counter over the repetitions
//   ("cpu_us": CPU microseconds per iteration), with its range.
// --benchmark_repetitions and --benchmark_enable_random_interleaving given on the command line
// win over the defaults (5 repetitions, interleaved).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace benchratio {

struct Ratio {
    std::string label, slow, fast;
};

struct Figure {
    std::string label, benchmark, counter;  // counter "cpu_us": CPU time per iteration
};

inline constexpr int kDefaultRepetitions = 5;

struct Spread {
    double median = 0, lo = 0, hi = 0;
    size_t n = 0;
};

inline Spread spread(std::vector<double> v) {
    Spread s;
    s.n = v.size();
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    s.median = v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
    s.lo = v.front();
    s.hi = v.back();
    return s;
}

inline std::string loadAverage() {
    double l[3] = {0, 0, 0};
    if (getloadavg(l, 3) != 3) return "load average unknown";
    char buf[96];
    std::snprintf(buf, sizeof buf, "load average %.2f %.2f %.2f", l[0], l[1], l[2]);
    return buf;
}

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    RatioReporter(std::vector<Ratio> ratios, std::vector<Figure> figures)
        : ratios_(std::move(ratios)), figures_(std::move(figures)) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations <= 0 || r.error_occurred) continue;
            Samples& s = samples_[r.benchmark_name()];
            s.cpuSeconds.push_back(r.cpu_accumulated_time / static_cast<double>(r.iterations));
            for (const auto& [name, c] : r.counters) s.counters[name].push_back(c.value);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const std::string load = loadAverage();
        for (const Ratio& q : ratios_) {
            auto s = samples_.find(q.slow), f = samples_.find(q.fast);
            if (s == samples_.end() || f == samples_.end()) continue;
            std::vector<double> r;
            const size_t n = std::min(s->second.cpuSeconds.size(), f->second.cpuSeconds.size());
            for (size_t i = 0; i < n; ++i)
                if (f->second.cpuSeconds[i] > 0)
                    r.push_back(s->second.cpuSeconds[i] / f->second.cpuSeconds[i]);
            if (r.empty()) continue;
            const Spread x = spread(r);
            std::printf("%s: %s / %s = %.2fx (median of %zu, %.2fx..%.2fx; %s)\n", q.label.c_str(),
                        q.slow.c_str(), q.fast.c_str(), x.median, x.n, x.lo, x.hi, load.c_str());
        }
        for (const Figure& g : figures_) {
            auto s = samples_.find(g.benchmark);
            if (s == samples_.end()) continue;
            std::vector<double> v;
            if (g.counter == "cpu_us") {
                for (double t : s->second.cpuSeconds) v.push_back(t * 1e6);
            } else if (auto c = s->second.counters.find(g.counter); c != s->second.counters.end()) {
                v = c->second;
            }
            if (v.empty()) continue;
            const Spread x = spread(v);
            std::printf("%s: %s %s = %.3g (median of %zu, %.3g..%.3g; %s)\n", g.label.c_str(),
                        g.benchmark.c_str(), g.counter.c_str(), x.median, x.n, x.lo, x.hi,
                        load.c_str());
        }
    }

  private:
    struct Samples {
        std::vector<double> cpuSeconds;  // per iteration, one per repetition
        std::map<std::string, std::vector<double>> counters;
    };
    std::vector<Ratio> ratios_;
    std::vector<Figure> figures_;
    std::map<std::string, Samples> samples_;
};

// Runs the benchmarks of the program with the reporter, repeated and interleaved unless the
// command line says otherwise.
inline int runWithRatios(int argc, char** argv, std::vector<Ratio> ratios,
                         std::vector<Figure> figures = {}) {
    std::vector<std::string> extra;
    auto given = [&](std::string_view flag) {
        for (int i = 1; i < argc; ++i)
            if (std::string_view(argv[i]).substr(0, flag.size()) == flag) return true;
        return false;
    };
    if (!given("--benchmark_repetitions"))
        extra.push_back("--benchmark_repetitions=" + std::to_string(kDefaultRepetitions));
    if (!given("--benchmark_enable_random_interleaving"))
        extra.push_back("--benchmark_enable_random_interleaving=true");
    std::vector<char*> args(argv, argv + argc);
    for (std::string& e : extra) args.push_back(e.data());
    int n = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
    RatioReporter reporter(std::move(ratios), std::move(figures));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchratio
