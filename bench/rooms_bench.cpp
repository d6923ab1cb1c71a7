// One moped-rooms relaying 20 rooms of 8 players, each player streaming its moped's record 20
// times a second: 3,200 records in and 22,400 packets out a second. Prints the server's share
// of one core and the relay latency percentiles (send to receipt, on loopback) against the
// goals: at most 25 % of a core, p99 under one send interval (50 ms).
//
//   build/bench/rooms_bench [seconds, default 5]
//   ROOMS_BENCH_REDIS=127.0.0.1:6379 build/bench/rooms_bench   (the server in a shared lobby)
#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "services/rooms/client/NetworkRooms.h"
#include "services/rooms/client/Rooms.h"
#include "services/rooms/server/RoomServer.h"

namespace {

using Clock = std::chrono::steady_clock;
// Makes 160 players, which the 4 client threads split evenly, 40 to each.
constexpr int kRooms = 20, kPlayers = 8, kRate = 20, kThreads = 4;

// Senders and receivers share this process, so one steady clock serves for both ends of a latency
// and no clock adjustment can distort it.
int64_t nowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

// CPU time used so far by one thread, so the client threads' work in the same process stays out of
// the server's share. The thread must not have been joined yet, as its handle is only valid until
// then.
double threadCpuSeconds(pthread_t t) {
    clockid_t id;
    timespec ts{};
    if (pthread_getcpuclockid(t, &id) != 0 || clock_gettime(id, &ts) != 0) return 0;
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// One client: its network session and the queue its callbacks are drained from. The session is
// built on the queue and so is declared after it, which destroys it first. Players are held by
// pointer, so their addresses stay put when the vector grows.
struct Player {
    engine::Completions queue;
    std::unique_ptr<services::Rooms> rooms;
    uint32_t view = 0;
};

// The send time rides in the record as two exact floats (16 bits each of a wrapping stamp).
std::vector<float> stamp(int64_t micros) {
    // Keeps the low 32 bits, which wrap after about 71 minutes. A float holds integers exactly
    // only up to 2^24, hence the two halves: 70000 becomes 1 and 4464, and ageOf gets back 1 *
    // 65536 + 4464.
    auto u = static_cast<uint32_t>(micros);
    return {static_cast<float>(u >> 16), static_cast<float>(u & 0xffff), 0};
}
int64_t ageOf(const std::vector<float>& v, int64_t now) {
    uint32_t sent = (static_cast<uint32_t>(v[0]) << 16) | static_cast<uint32_t>(v[1]);
    // Unsigned subtraction stays right across a wrap: sent at 4294967290 and received at 10 gives
    // 16 microseconds.
    return static_cast<int64_t>(static_cast<uint32_t>(now) - sent);
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    services::rooms::RoomServerConfig c;
    // Picks a port from 17781 to 19780 by the clock, so runs close together are unlikely to ask
    // for the same one.
    c.port = 17781 + static_cast<int>(std::chrono::system_clock::now().time_since_epoch().count() % 2000);
    c.maxPeers = kRooms * kPlayers + 16;
    if (const char* redis = std::getenv("ROOMS_BENCH_REDIS")) c.redis = redis;
    services::rooms::RoomServer server(c);
    if (!server.start()) return 1;
    std::atomic<bool> stop{false};
    // From here on, each way out of main has to set stop and join, because destroying a thread
    // that is still joinable ends the program.
    std::thread serverThread([&] { server.run(stop); });

    std::vector<std::unique_ptr<Player>> players;
    std::mutex latencyMutex;
    std::vector<int64_t> latencies;
    std::atomic<bool> measuring{false};
    std::string address = "127.0.0.1:" + std::to_string(c.port);
    for (int r = 0; r < kRooms; ++r)
        for (int p = 0; p < kPlayers; ++p) {
            auto pl = std::make_unique<Player>();
            pl->rooms = services::makeNetworkRooms(pl->queue, address, 5000, {kRate, ""});
            services::RoomEvents e;
            e.stream = [&](const services::rooms::StreamRecord& rec) {
                // Skips what arrives during setup and warm-up, and records that don't have the
                // three values stamp makes.
                if (!measuring || rec.values.size() != 3) return;
                int64_t age = ageOf(rec.values, nowMicros());
                // The list is shared by the players of all four client threads.
                std::lock_guard lock(latencyMutex);
                latencies.push_back(age);
            };
            pl->rooms->listen({}, e);
            pl->rooms->connect("p" + std::to_string(r) + "_" + std::to_string(p));
            players.push_back(std::move(pl));
        }
    // Drains every player's queue on the calling thread. It is used only during setup, before
    // runFor's threads take over the draining.
    auto pumpAll = [&](int ms) {
        auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < end) {
            for (auto& p : players) p->queue.drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    auto waitFor = [&](auto done, int ms) {
        auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (!done() && Clock::now() < end) pumpAll(5);
        // Asks once more after the deadline, so a condition met during the last pump still counts.
        return done();
    };
    if (!waitFor([&] { return std::all_of(players.begin(), players.end(), [](auto& p) { return p->rooms->connected(); }); }, 20000)) {
        std::fprintf(stderr, "rooms_bench: the players did not connect\n");
        stop = true;
        serverThread.join();
        return 1;
    }
    // The first player of each block of 8 makes the room: room 3 belongs to player 24, and players
    // 25 to 31 join it below.
    for (int r = 0; r < kRooms; ++r) players[static_cast<size_t>(r * kPlayers)]->rooms->createRoom("bench" + std::to_string(r), {kPlayers, 0, true, true});
    // Every room made before the others join it.
    waitFor([&] {
        for (int r = 0; r < kRooms; ++r)
            if (!players[static_cast<size_t>(r * kPlayers)]->rooms->inRoom()) return false;
        return true;
    }, 10000);
    for (int r = 0; r < kRooms; ++r)
        for (int p = 1; p < kPlayers; ++p) players[static_cast<size_t>(r * kPlayers + p)]->rooms->joinRoom("bench" + std::to_string(r));
    float pos[3] = {0, 0, 0}, rot[4] = {0, 0, 0, 1};
    waitFor([&] { return std::all_of(players.begin(), players.end(), [](auto& p) { return p->rooms->inRoom(); }); }, 20000);
    for (auto& p : players) p->rooms->instantiate("mopo0", pos, rot);
    // Each player must see 8 objects, its own moped and seven relayed ones. A shortfall is
    // reported but the run goes on, and it shows in the packet rates.
    if (!waitFor([&] {
            return std::all_of(players.begin(), players.end(), [](auto& p) { return p->rooms->objects().size() == kPlayers; });
        }, 20000)) {
        std::fprintf(stderr, "rooms_bench: not every room filled with its mopeds\n");
    }
    // Finds the id each player streams under; a view left at 0 makes runFor send nothing for that
    // player.
    for (auto& p : players)
        for (auto& [v, o] : p->rooms->objects())
            if (o.mine) p->view = v;

    // Each client thread drives its share of the players: a record every 50 ms, pumping between.
    auto runFor = [&](double secs) {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                auto end = Clock::now() + std::chrono::duration<double>(secs);
                auto next = Clock::now();
                while (Clock::now() < end) {
                    bool due = Clock::now() >= next;
                    // Moves on from the planned time and not from now, so a late pass doesn't
                    // lower the rate: the sends stay 50 ms apart on average.
                    if (due) next += std::chrono::milliseconds(1000 / kRate);
                    // Thread t takes players t, t + 4, t + 8 and so on, so no player is touched by
                    // two threads.
                    for (size_t i = static_cast<size_t>(t); i < players.size(); i += kThreads) {
                        auto& p = *players[i];
                        if (due && p.view) p.rooms->sendStream(p.view, services::rooms::StreamChannel::State, stamp(nowMicros()));
                        p.queue.drain();
                    }
                    std::this_thread::sleep_for(std::chrono::microseconds(500));
                }
            });
        for (auto& th : threads) th.join();
    };
    runFor(1.0);  // warm up
    measuring = true;
    // The server's counters and CPU time run from its start, so both are read before and after and
    // subtracted, which leaves setup and warm-up out.
    auto before = server.stats();
    double cpu0 = threadCpuSeconds(serverThread.native_handle());
    auto t0 = Clock::now();
    runFor(seconds);
    double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    // Read before the join below, while the thread's handle is still valid.
    double cpu = threadCpuSeconds(serverThread.native_handle()) - cpu0;
    measuring = false;
    auto after = server.stats();
    stop = true;
    serverThread.join();

    std::sort(latencies.begin(), latencies.end());
    // Takes the sample at q of the sorted list, in milliseconds: of 200 samples, p99 is index 198.
    // The index is capped at the last sample, and an empty list gives 0.
    auto pct = [&](double q) {
        return latencies.empty() ? 0.0
                                 : static_cast<double>(latencies[std::min(latencies.size() - 1, static_cast<size_t>(q * static_cast<double>(latencies.size())))]) / 1000.0;
    };
    double in = static_cast<double>(after.received - before.received) / wall;
    double out = static_cast<double>(after.sent - before.sent) / wall;
    double share = cpu / wall;
    std::printf("rooms_bench: %d rooms x %d players at %d records a second, %.1f s\n", kRooms, kPlayers, kRate, wall);
    std::printf("  packets in  %.0f/s (planned %d), out %.0f/s (planned %d)\n", in, kRooms * kPlayers * kRate, out,
                kRooms * kPlayers * (kPlayers - 1) * kRate);
    std::printf("  server CPU  %.1f %% of one core (goal at most 25 %%), %.2f us a packet sent\n", share * 100,
                out > 0 ? cpu * 1e6 / (out * wall) : 0.0);
    std::printf("  relay latency p50 %.2f ms, p99 %.2f ms, max %.2f ms over %zu records (goal p99 under 50 ms)\n",
                pct(0.5), pct(0.99), latencies.empty() ? 0.0 : static_cast<double>(latencies.back()) / 1000.0,
                latencies.size());
    // The check for samples is needed because pct gives 0 for an empty list, which would pass the
    // latency goal.
    bool met = share <= 0.25 && pct(0.99) < 50.0 && !latencies.empty();
    std::printf("  goals %s\n", met ? "met" : "not met");
    // Missed goals are only printed; the exit code is 1 just when the server doesn't start or the
    // players don't connect.
    return 0;
}
