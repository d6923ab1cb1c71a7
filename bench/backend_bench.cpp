// moped-backend under load: one server process (16 workers, keep-alive, TCP_NODELAY) over a
// Redis of its own on loopback, 16 keep-alive TLS clients. Phase one posts two statistics a
// request; phase two reads top-100 boards with every profile field. Prints the rate and the
// latency percentiles of each against the goals, and redis-benchmark's figures for the Redis
// underneath (a post costs Redis 2 round trips and 4 commands, a board 3 and about 102).
//
//   build/bench/backend_bench [seconds per phase, default 3] [posts | boards: that phase only]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/backend/common/seed.h"
#include "services/backend/server/BackendServer.h"
#include "tests/services/support/loopback.h"
#include "tests/services/support/redis.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

struct Phase {
    std::vector<double> micros;
    double seconds = 0;
    int failures = 0;
    double clientCpu = 0, processCpu = 0;  // seconds of processor: the client threads, all
};

double threadCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double processCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

Phase run(int port, int clients, double seconds, bool boards) {
    std::vector<std::vector<double>> per(static_cast<size_t>(clients));
    std::atomic<int> failures = 0;
    std::atomic<bool> go = false;
    std::vector<double> clientCpu(static_cast<size_t>(clients));
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
        threads.emplace_back([&, i] {
            httplib::SSLClient c("127.0.0.1", port);
            c.set_ca_cert_path(servicetest::pki().caFile.c_str());
            c.enable_server_certificate_verification(true);
            c.set_keep_alive(true);
            c.set_tcp_nodelay(true);
            auto login = c.Post("/v1/login",
                                json{{"title", "M0PED"}, {"customId", "bench-" + std::to_string(i)}}.dump(),
                                "application/json");
            if (!login || login->status != 200) {
                ++failures;
                return;
            }
            httplib::Headers h{{"X-Session", json::parse(login->body)["ticket"].get<std::string>()}};
            std::string post = json{{"statistics", json::array({json::array({"vantorix6", 0}),
                                                             json::array({"totalexp", 0})})}}
                                   .dump();
            std::string board = json{{"statistic", "vantorix6"}, {"maxRows", 100},
                                     {"fields", {{"displayName", true}, {"lastLogin", true}, {"locations", true}}}}
                                    .dump();
            while (!go) std::this_thread::yield();
            auto end = Clock::now() + std::chrono::duration<double>(seconds);
            const double cpu0 = threadCpuSeconds();
            int n = 0;
            while (Clock::now() < end) {
                std::string body = post;
                if (!boards) body.replace(body.find("0]"), 1, std::to_string(++n % 200000));
                auto t0 = Clock::now();
                auto r = boards ? c.Post("/v1/board", h, board, "application/json")
                                : c.Post("/v1/statistics", h, body, "application/json");
                auto us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
                if (!r || r->status != 200)
                    ++failures;
                else
                    per[static_cast<size_t>(i)].push_back(us);
            }
            clientCpu[static_cast<size_t>(i)] = threadCpuSeconds() - cpu0;
        });
    }
    auto t0 = Clock::now();
    const double cpu0 = processCpuSeconds();
    go = true;
    for (auto& t : threads) t.join();
    Phase p;
    p.processCpu = processCpuSeconds() - cpu0;
    for (double s : clientCpu) p.clientCpu += s;
    p.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    for (auto& v : per) p.micros.insert(p.micros.end(), v.begin(), v.end());
    p.failures = failures;
    return p;
}

// Redis's own processor time so far, in seconds (user and system, from INFO cpu).
double redisCpuSeconds(services::server::Redis& r) {
    std::string info = r.command({"INFO", "cpu"}).str;
    double total = 0;
    for (const char* field : {"used_cpu_user:", "used_cpu_sys:"}) {
        size_t at = info.find(field);
        if (at != std::string::npos) total += std::atof(info.c_str() + at + std::strlen(field));
    }
    return total;
}

// The commands Redis has run so far, by name (from INFO commandstats).
std::map<std::string, double> redisCalls(services::server::Redis& r) {
    std::map<std::string, double> calls;
    const std::string info = r.command({"INFO", "commandstats"}).str;
    for (size_t at = info.find("cmdstat_"); at != std::string::npos; at = info.find("cmdstat_", at + 1)) {
        const size_t colon = info.find(':', at), n = info.find("calls=", at);
        if (colon == std::string::npos || n == std::string::npos) break;
        calls[info.substr(at + 8, colon - at - 8)] = std::atof(info.c_str() + n + 6);
    }
    return calls;
}

// A phase with what Redis spent on it: processor time a request, the share of one core and
// the commands a request.
Phase measured(services::server::Redis& r, int port, double seconds, bool boards) {
    double before = redisCpuSeconds(r);
    auto callsBefore = redisCalls(r);
    Phase p = run(port, 16, seconds, boards);
    double used = redisCpuSeconds(r) - before;
    const double n = std::max<double>(1, static_cast<double>(p.micros.size()));
    std::printf("        processor a request: Redis %.0f us (%.0f %% of one core), moped-backend %.0f us, "
                "the clients %.0f us\n",
                used * 1e6 / n, 100 * used / p.seconds, (p.processCpu - p.clientCpu) * 1e6 / n,
                p.clientCpu * 1e6 / n);
    std::string mix;
    for (auto& [name, calls] : redisCalls(r)) {
        const double a = (calls - callsBefore[name]) / n;
        if (a >= 0.01 && name != "info") mix += " " + name + " " + std::to_string(a).substr(0, 5);
    }
    std::printf("        Redis commands a request:%s\n", mix.c_str());
    return p;
}

void report(const char* what, Phase p, double goalRate, double goalP99Ms) {
    double rate = static_cast<double>(p.micros.size()) / p.seconds;
    double p50 = percentile(p.micros, 0.50), p99 = percentile(p.micros, 0.99);
    std::printf("%-7s %9.0f a second (goal %6.0f)  p50 %6.0f us  p99 %6.0f us (goal %4.0f us)  "
                "failures %d  %s\n",
                what, rate, goalRate, p50, p99, goalP99Ms * 1000, p.failures,
                rate >= goalRate && p99 <= goalP99Ms * 1000 && p.failures == 0 ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    const std::string only = argc > 2 ? argv[2] : "";
    if (!only.empty() && only != "posts" && only != "boards") {
        std::fprintf(stderr, "backend_bench: the phase is posts or boards, not %s\n", only.c_str());
        return 2;
    }
    servicetest::RedisProcess redis;
    if (!redis.ok()) {
        std::fprintf(stderr, "backend_bench: cannot start redis-server\n");
        return 1;
    }
    // The Redis underneath: a round trip's latency (no pipelining) and the commands a second it
    // takes in pipelines, from redis-benchmark.
    auto bench = [&](const char* extra) {
        std::string cmd = "redis-benchmark -h 127.0.0.1 -p " + std::to_string(redis.port()) +
                          " -c 16 -n 200000 -t zadd,hset --csv " + extra + " 2>/dev/null";
        double rps = 0, p50 = 0;
        int n = 0;
        if (FILE* f = ::popen(cmd.c_str(), "r")) {
            char buf[512];
            while (std::fgets(buf, sizeof buf, f)) {
                double r = 0, a = 0, m = 0;
                // "test","rps","avg_latency_ms","min_latency_ms","p50_latency_ms",...
                if (std::sscanf(buf, "\"%*[^\"]\",\"%lf\",\"%lf\",\"%*[^\"]\",\"%lf\"", &r, &a, &m) == 3) {
                    rps += r;
                    p50 += m;
                    ++n;
                }
            }
            ::pclose(f);
        }
        return std::make_pair(n ? rps / n : 0.0, n ? p50 / n : 0.0);
    };
    auto [rttRate, rttMs] = bench("");
    auto [pipeRate, pipeMs] = bench("-P 64");
    double postUs = 2 * rttMs * 1000 + 4 * 1e6 / std::max(1.0, pipeRate);
    double boardUs = 3 * rttMs * 1000 + 102 * 1e6 / std::max(1.0, pipeRate);
    std::printf("redis-benchmark: a round trip %.0f us (%.0f a second unpipelined), %.0f commands a "
                "second pipelined\n", rttMs * 1000, rttRate, pipeRate);
    std::printf("so Redis alone: a post %.0f us (%.0f a second), a board %.0f us (%.0f a second);\n"
                "goals, ten times the latency and a fifth of the rate: posts p99 %.0f us, %.0f a "
                "second; boards p99 %.0f us, %.0f a second\n",
                postUs, pipeRate / 4, boardUs, pipeRate / 102, 10 * postUs, pipeRate / 20,
                10 * boardUs, pipeRate / 510);
    (void)pipeMs;
    services::server::ServerConfig c;
    c.port = 0;
    c.certFile = servicetest::pki().certFile.string();
    c.keyFile = servicetest::pki().keyFile.string();
    c.redis = services::server::RedisAddress::parse(redis.address());
    c.workers = 16;
    c.keepAliveRequests = 1000000;
    c.seed = services::backend::standardSeed();
    services::server::BackendServer server(c);
    std::string why;
    int port = server.start(&why);
    if (port < 0) {
        std::fprintf(stderr, "backend_bench: %s\n", why.c_str());
        return 1;
    }
    std::printf("moped-backend, 16 workers, 16 keep-alive TLS clients, %.0f s a phase:\n", seconds);
    // The goals as first set (Redis at ~80,000 posts and ~7,500 boards a second), and as
    // restated from this machine's Redis.
    std::printf("goals as set: posts p99 1000 us, 15000 a second; boards p99 3000 us, 1500 a second\n");
    services::server::Redis info(c.redis, false);
    if (only != "boards")
        report("posts", measured(info, port, seconds, false), pipeRate / 20, 10 * postUs / 1000);
    if (only != "posts")
        report("boards", measured(info, port, seconds, true), pipeRate / 510, 10 * boardUs / 1000);
    server.stop();
    return 0;
}
