#pragma once
// What the game's fixtures start from: engine settings over the generated assets, and the log
// kept quiet while a fixture lives unless the variable it names is set (COUNTER_LOG=1 ...).
#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace game_test {

inline engine::EngineConfig assetConfig() {
    engine::EngineConfig c;
    c.assetDir = GAME_ASSET_DIR;
    return c;
}

class QuietLog {
  public:
    explicit QuietLog(const char* showVariable = nullptr) {
        engine::logtail::setQuiet(showVariable == nullptr || std::getenv(showVariable) == nullptr);
    }
    ~QuietLog() { engine::logtail::setQuiet(false); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

}  // namespace game_test
