// An opponent board as the backend server sends it, read by the competition: every row must
// give a moped the game has, a score within the game's range when one is given, and the
// row's own name.
// seeds: tests/data/services/opponents tests/data/services/answers
// sources: game/online/backend/opponent_row.cpp
#include "fuzz/answer_http.h"
#include "fuzz/fuzz_engine.h"
#include "game/online/backend/opponent_row.h"
#include "services/backend/client/NetworkBackend.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Completions queue;
    fuzz::AnswerHttp http;
    http.next.status = 200;
    http.next.body.assign(reinterpret_cast<const char*>(data), size);
    services::classifyStatus(http.next);
    services::NetworkBackend backend(queue, http, "https://backend.test");
    backend.getLeaderboard(
        "vant5stunts", 0, 49, services::ProfileFields{}, {},
        [&](const services::Board& b) {
            for (const services::BoardEntry& e : b.entries) {
                const game::OpponentRow r = game::decodeOpponentRow(e);
                if (r.moped < 0 || r.moped > game::kLastOpponentMoped)
                    fuzz::broken("a moped the game does not have");
                if (r.score == game::OpponentRow::Score::Given &&
                    (r.value < 1 || r.value > game::kHighestOpponentScore))
                    fuzz::broken("a score out of range");
                if (r.name != e.displayName.value_or("")) fuzz::broken("another name");
            }
        },
        [](const services::BackendError&) {});
    queue.drain();
    return 0;
}
