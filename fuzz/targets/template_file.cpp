// A model template file: read into a prototype store of its own, then instantiated once.
// seeds: assets/templates tests/data/core/assets/templates
#include <nlohmann/json.hpp>

#include "engine/assets/load_context.h"
#include "engine/assets/loader.h"
#include "engine/core/scene.h"
#include "fuzz/fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Engine& e = fuzz::quietEngine();
    const auto doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return 0;
    engine::Scene store(e, "fuzz-templates", -1, true);
    engine::Scene scene(e, "fuzz", -1);
    try {
        const engine::GameObject* proto = engine::loadTemplateJson(store, doc, "fuzz");
        scene.instantiate(*proto);
    } catch (const engine::AssetError&) {
    }
    scene.destroyAll();
    store.destroyAll();
    return 0;
}
