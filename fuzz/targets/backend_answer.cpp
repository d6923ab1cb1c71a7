// An answer of the game backend's server to each call the game makes. The first byte picks
// the call ('0' login, '1' platform login, '2' board, '3' profile, '4' user data, '5' name,
// '6' statistics post), the second the status ('e' a refusal, anything else 200), the rest is
// the body. Every call must end in exactly one of its two callbacks.
// seeds: tests/data/services/answers
#include "fuzz/answer_http.h"
#include "fuzz/fuzz_engine.h"
#include "services/backend/client/NetworkBackend.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    engine::Completions queue;
    fuzz::AnswerHttp http;
    http.next.status = data[1] == 'e' ? 400 : 200;
    http.next.body.assign(reinterpret_cast<const char*>(data) + 2, size - 2);
    services::classifyStatus(http.next);
    services::NetworkBackend backend(queue, http, "https://backend.test");

    int ends = 0;
    services::OnError err = [&](const services::BackendError& e) {
        ++ends;
        if (e.report.empty()) fuzz::broken("a refusal without a report");
    };
    auto ok = [&](const auto&) { ++ends; };
    switch (data[0] % 7) {
        case 0: backend.loginWithCustomId("install-secret", true, {}, ok, err); break;
        case 1: backend.loginWithPlatformToken("token", {}, ok, err); break;
        case 2:
            backend.getLeaderboard("vantorix6", 0, 100, services::ProfileFields::all(), {}, ok,
                                   err);
            break;
        case 3: backend.getPlayerProfile("P1", services::ProfileFields::all(), {}, ok, err); break;
        case 4: backend.getUserData(services::Session::Cloud, "P1", {}, ok, err); break;
        case 5: backend.updateDisplayName("Rider", {}, ok, err); break;
        default: backend.updateStatistics({{"vantorix6", 12}}, {}, ok, err); break;
    }
    queue.drain();
    if (ends != 1) fuzz::broken("a call did not end in exactly one callback");
    return 0;
}
