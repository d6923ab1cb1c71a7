// moped-backend under load: one server process (16 workers, keep-alive, TCP_NODELAY) over a
// Redis of its own on loopback, 16 keep-alive TLS clients. The posts phase posts two statistics
// a request; the boards phase reads top-100 boards with every profile field; the mixed phase
// runs 8 posting and 8 reading clients at once (every post is a new record at the top of the
// board read, so each read after a post builds it). Prints each phase's rate and latency
// percentiles against the goals, what the requests cost Redis (its processor time, commands
// and socket reads a request), and the goals restated from redis-benchmark's figures for the
// Redis underneath.
//
//   build/bench/backend_bench [seconds per phase, default 3] [posts | boards | mixed | all]
//                             [lean | httplib] [own | shared]
//
// "shared": the server's workers share one Redis connection (server.redisShared) instead of
// one each.
//
// The lean client writes each request as one TLS record, as the game's HTTP client sends a
// small POST; httplib's client writes the head and the body as two.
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

#include "bench/lean_client.h"
#include "services/backend/common/seed.h"
#include "services/backend/server/BackendServer.h"
#include "tests/services/support/loopback.h"
#include "tests/services/support/redis.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

struct Phase {
    std::vector<double> postMicros, boardMicros;
    double seconds = 0;
    int failures = 0;
    double clientCpu = 0, processCpu = 0;  // seconds of processor: the client threads, all
    size_t requests() const { return postMicros.size() + boardMicros.size(); }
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

// One client's connection, through either client.
class Connection {
  public:
    Connection(int port, bool lean) {
        if (lean) {
            lean_ = std::make_unique<bench::LeanClient>(port, servicetest::pki().caFile.string());
            return;
        }
        http_ = std::make_unique<httplib::SSLClient>("127.0.0.1", port);
        http_->set_ca_cert_path(servicetest::pki().caFile.c_str());
        http_->enable_server_certificate_verification(true);
        http_->set_keep_alive(true);
        http_->set_tcp_nodelay(true);
    }
    int post(const char* path, const std::string& body, const std::string& ticket, std::string& answer) {
        if (lean_) return lean_->post(path, body, ticket, answer);
        httplib::Headers h;
        if (!ticket.empty()) h.emplace("X-Session", ticket);
        auto r = http_->Post(path, h, body, "application/json");
        if (!r) return 0;
        answer = r->body;
        return r->status;
    }

  private:
    std::unique_ptr<bench::LeanClient> lean_;
    std::unique_ptr<httplib::SSLClient> http_;
};

// `posters` clients post, `readers` clients read boards, for `seconds`.
Phase run(int port, bool lean, int posters, int readers, double seconds) {
    const int clients = posters + readers;
    std::vector<std::vector<double>> per(static_cast<size_t>(clients));
    std::atomic<int> failures = 0;
    std::atomic<bool> go = false;
    std::vector<double> clientCpu(static_cast<size_t>(clients));
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
        threads.emplace_back([&, i] {
            const bool board = i >= posters;
            Connection c(port, lean);
            std::string answer;
            const std::string id = "bench-" + std::to_string(i);
            if (c.post("/v1/login", json{{"title", "M0PED"}, {"customId", id}}.dump(), {}, answer) != 200) {
                ++failures;
                return;
            }
            const std::string ticket = json::parse(answer)["ticket"].get<std::string>();
            const std::string post = json{{"statistics", json::array({json::array({"vantorix6", 0}),
                                                                   json::array({"totalexp", 0})})}}
                                         .dump();
            const std::string read =
                json{{"statistic", "vantorix6"}, {"maxRows", 100},
                     {"fields", {{"displayName", true}, {"lastLogin", true}, {"locations", true}}}}
                    .dump();
            while (!go) std::this_thread::yield();
            const auto end = Clock::now() + std::chrono::duration<double>(seconds);
            const double cpu0 = threadCpuSeconds();
            int n = 0;
            while (Clock::now() < end) {
                std::string body = post;
                // Beside readers, each post is a new record above every seed row, so it changes
                // the top rows they read.
                if (!board) body.replace(body.find("0]"), 1, std::to_string(readers > 0 ? 300000 + ++n : ++n % 200000));
                const auto t0 = Clock::now();
                const int status = board ? c.post("/v1/board", read, ticket, answer)
                                         : c.post("/v1/statistics", body, ticket, answer);
                const auto us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
                if (status != 200)
                    ++failures;
                else
                    per[static_cast<size_t>(i)].push_back(us);
            }
            clientCpu[static_cast<size_t>(i)] = threadCpuSeconds() - cpu0;
        });
    }
    const auto t0 = Clock::now();
    const double cpu0 = processCpuSeconds();
    go = true;
    for (auto& t : threads) t.join();
    Phase p;
    p.processCpu = processCpuSeconds() - cpu0;
    for (double s : clientCpu) p.clientCpu += s;
    p.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    for (int i = 0; i < clients; ++i) {
        auto& into = i >= posters ? p.boardMicros : p.postMicros;
        into.insert(into.end(), per[static_cast<size_t>(i)].begin(), per[static_cast<size_t>(i)].end());
    }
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

// A counter of INFO stats.
double redisStat(services::server::Redis& r, const char* field) {
    const std::string info = r.command({"INFO", "stats"}).str;
    const size_t at = info.find(std::string(field) + ":");
    return at == std::string::npos ? 0 : std::atof(info.c_str() + at + std::strlen(field) + 1);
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

// A phase with what it cost: Redis's processor time a request and its share of one core, the
// server's and the clients' processor a request, and the commands a request.
Phase measured(services::server::Redis& r, int port, bool lean, int posters, int readers, double seconds) {
    const double before = redisCpuSeconds(r);
    auto callsBefore = redisCalls(r);
    const double readsBefore = redisStat(r, "total_reads_processed");
    Phase p = run(port, lean, posters, readers, seconds);
    const double used = redisCpuSeconds(r) - before;
    const double n = std::max<double>(1, static_cast<double>(p.requests()));
    std::printf("        processor a request: Redis %.0f us (%.0f %% of one core), moped-backend %.0f us, "
                "the clients %.0f us\n",
                used * 1e6 / n, 100 * used / p.seconds, (p.processCpu - p.clientCpu) * 1e6 / n,
                p.clientCpu * 1e6 / n);
    std::string mix;
    for (auto& [name, calls] : redisCalls(r)) {
        const double a = (calls - callsBefore[name]) / n;
        if (a >= 0.01 && name != "info" && name != "commandstats") mix += " " + name + " " + std::to_string(a).substr(0, 5);
    }
    std::printf("        Redis commands a request:%s\n", mix.c_str());
    const double reads = redisStat(r, "total_reads_processed") - readsBefore;
    std::printf("        Redis socket reads a request: %.2f (a read takes in every batch waiting on its connection)\n",
                reads / n);
    return p;
}

struct Goal {
    double rate, p99Us;
};

void report(const char* what, std::vector<double>& micros, double seconds, int failures, Goal goal, Goal asSet) {
    const double rate = static_cast<double>(micros.size()) / seconds;
    const double p50 = percentile(micros, 0.50), p99 = percentile(micros, 0.99);
    auto met = [&](Goal g) { return rate >= g.rate && p99 <= g.p99Us && failures == 0 ? "met" : "MISSED"; };
    std::printf("%-7s %7.0f a second  p50 %6.0f us  p99 %6.0f us  failures %d   restated goal (%.0f a second, "
                "p99 %.0f us): %s   goal as set (%.0f, %.0f us): %s\n",
                what, rate, p50, p99, failures, goal.rate, goal.p99Us, met(goal), asSet.rate, asSet.p99Us,
                met(asSet));
}

// redis-benchmark over one command: commands a second and the median latency in microseconds.
struct RedisFigure {
    double rate = 0, p50Us = 0;
};
RedisFigure redisBenchmark(int port, const std::string& options, const std::string& command) {
    const std::string cmd = "redis-benchmark -h 127.0.0.1 -p " + std::to_string(port) + " " + options +
                            " --csv " + command + " 2>/dev/null";
    RedisFigure f;
    if (FILE* out = ::popen(cmd.c_str(), "r")) {
        char buf[4096];
        while (std::fgets(buf, sizeof buf, out)) {
            double rps = 0, avg = 0, min = 0, p50 = 0;
            // "test","rps","avg_latency_ms","min_latency_ms","p50_latency_ms",...
            if (std::sscanf(buf, "\"%*[^\"]\",\"%lf\",\"%lf\",\"%lf\",\"%lf\"", &rps, &avg, &min, &p50) == 4)
                f = {rps, p50 * 1000};
        }
        ::pclose(out);
    }
    return f;
}

// What Redis alone needs for a post and a board as first counted (a post 2 round trips and 4
// commands: the session, two ZADD, the session's last post; a board 3 round trips and 102: the
// session, the top 100 with scores, a profile hash read per row), timed by redis-benchmark on
// this machine: a round trip's median with one client and nothing queued, and each command's
// own time from its rate in pipelines. Goals: ten times the latency, a fifth of the rate.
std::pair<Goal, Goal> restatedGoals(int port, const std::string& someAccount) {
    const std::string pipelined = "-c 16 -P 32 -n ";
    const RedisFigure trip = redisBenchmark(port, "-c 1 -n 20000", "GET bench:session");
    const double get = 1 / redisBenchmark(port, pipelined + "400000", "GET bench:session").rate;
    const double zadd =
        1 / redisBenchmark(port, pipelined + "400000 -r 1000000", "ZADD bench:board GT __rand_int__ m__rand_int__").rate;
    const double set =
        1 / redisBenchmark(port, pipelined + "400000", "SET bench:session 'M0PED|0123456789abcdef|install|0|9e9' KEEPTTL").rate;
    const double top = 1 / redisBenchmark(port, pipelined + "20000", "ZREVRANGE M0PED:board:vantorix6:all 0 99 WITHSCORES").rate;
    const double profile = 1 / redisBenchmark(port, pipelined + "400000",
                                              "HMGET M0PED:acct:" + someAccount + " name lastLogin hasLoc continent country").rate;
    const double postCost = get + 2 * zadd + set, boardCost = get + top + 100 * profile;
    const double postUs = 2 * trip.p50Us + postCost * 1e6, boardUs = 3 * trip.p50Us + boardCost * 1e6;
    std::printf("redis-benchmark: a round trip %.0f us; each command's own time: GET %.1f us, ZADD GT %.1f us, "
                "SET KEEPTTL %.1f us, ZREVRANGE top 100 with scores %.1f us, HMGET of a profile %.1f us\n",
                trip.p50Us, get * 1e6, zadd * 1e6, set * 1e6, top * 1e6, profile * 1e6);
    std::printf("so Redis alone: a post %.0f us (%.0f a second), a board %.0f us (%.0f a second); goals, ten times "
                "the latency and a fifth of the rate: posts p99 %.0f us and %.0f a second, boards p99 %.0f us and "
                "%.0f a second\n",
                postUs, 1 / postCost, boardUs, 1 / boardCost, 10 * postUs, 0.2 / postCost, 10 * boardUs,
                0.2 / boardCost);
    return {{0.2 / postCost, 10 * postUs}, {0.2 / boardCost, 10 * boardUs}};
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    const std::string only = argc > 2 ? argv[2] : "all";
    const std::string client = argc > 3 ? argv[3] : "lean";
    const std::string links = argc > 4 ? argv[4] : "own";
    if ((only != "posts" && only != "boards" && only != "mixed" && only != "all") ||
        (client != "lean" && client != "httplib") || (links != "own" && links != "shared")) {
        std::fprintf(stderr, "backend_bench: [seconds] [posts | boards | mixed | all] [lean | httplib] [own | shared]\n");
        return 2;
    }
    servicetest::RedisProcess redis;
    if (!redis.ok()) {
        std::fprintf(stderr, "backend_bench: cannot start redis-server\n");
        return 1;
    }
    services::server::ServerConfig c;
    c.port = 0;
    c.certFile = servicetest::pki().certFile.string();
    c.keyFile = servicetest::pki().keyFile.string();
    c.redis = services::server::RedisAddress::parse(redis.address());
    c.workers = 16;
    c.keepAliveRequests = 1000000;
    c.seed = services::backend::standardSeed();
    c.sharedRedisLinks = links == "shared";
    services::server::BackendServer server(c);
    std::string why;
    const int port = server.start(&why);
    if (port < 0) {
        std::fprintf(stderr, "backend_bench: %s\n", why.c_str());
        return 1;
    }
    const auto [postGoal, boardGoal] = restatedGoals(redis.port(), c.seed->players.front().publicId);
    const Goal postAsSet{15000, 1000}, boardAsSet{1500, 3000};
    std::printf("moped-backend, 16 workers (%s Redis connections), 16 keep-alive TLS clients (%s), %.0f s a phase:\n",
                links == "shared" ? "sharing their" : "with their own", client.c_str(), seconds);
    services::server::Redis info(c.redis, false);
    const bool lean = client == "lean";
    if (only == "posts" || only == "all") {
        Phase p = measured(info, port, lean, 16, 0, seconds);
        report("posts", p.postMicros, p.seconds, p.failures, postGoal, postAsSet);
    }
    if (only == "boards" || only == "all") {
        Phase p = measured(info, port, lean, 0, 16, seconds);
        report("boards", p.boardMicros, p.seconds, p.failures, boardGoal, boardAsSet);
    }
    if (only == "mixed" || only == "all") {
        std::printf("mixed: 8 clients posting and 8 reading the board the posts change (goals: the p99s, half the rates)\n");
        Phase p = measured(info, port, lean, 8, 8, seconds);
        report("posts", p.postMicros, p.seconds, p.failures, {postGoal.rate / 2, postGoal.p99Us},
               {postAsSet.rate / 2, postAsSet.p99Us});
        report("boards", p.boardMicros, p.seconds, 0, {boardGoal.rate / 2, boardGoal.p99Us},
               {boardAsSet.rate / 2, boardAsSet.p99Us});
    }
    server.stop();
    return 0;
}
