#pragma once
// What the targets share: one quiet engine over the game's assets (its log would otherwise
// print every refused input), made on first use and kept for the whole run.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace fuzz {

inline engine::Engine& quietEngine() {
    static engine::Engine* e = [] {
        engine::logtail::setQuiet(true);
        engine::EngineConfig cfg;
        cfg.assetDir = GAME_ASSET_DIR;
        return new engine::Engine(cfg);
    }();
    return *e;
}

// A folder of this process's own for files a target writes (in memory where the system has
// /dev/shm), emptied on every call.
inline std::filesystem::path scratchDir() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        return base / ("moped-fuzz-" + std::to_string(getpid()));
    }();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir;
}

// A broken promise of the code under test: libFuzzer keeps the input that did it.
[[noreturn]] inline void broken(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

}  // namespace fuzz
