// A scene file as the loader reads it: any bytes end in a scene or an AssetError, never in a
// crash, a hang or undefined behaviour.
// seeds: assets/scenes tests/data/core/assets/scenes tests/data/core/bad
#include <nlohmann/json.hpp>

#include "engine/assets/load_context.h"
#include "engine/assets/loader.h"
#include "engine/core/scene.h"
#include "fuzz/fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Engine& e = fuzz::quietEngine();
    const auto doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return 0;
    engine::Scene scene(e, "fuzz", -1);
    try {
        engine::loadSceneJson(scene, doc, "fuzz");
    } catch (const engine::AssetError&) {
    }
    scene.destroyAll();
    return 0;
}
