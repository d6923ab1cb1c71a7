// The store under any sequence of writes, deletes, commits and restarts: every read agrees
// with a plain map of what was written, in the session and after each restart.
#include <bit>
#include <cmath>
#include <map>
#include <memory>
#include <variant>

#include "engine/prefs/prefs.h"
#include "fuzz/fuzz_engine.h"

namespace {

using Value = engine::Prefs::Value;

// Walks the fixed key list, not the model, so a key that was deleted or never written must be
// missing from the store too.
void check(const engine::Prefs& p, const std::map<std::string, Value>& model,
           const std::vector<std::string>& keys) {
    for (const std::string& k : keys) {
        const auto it = model.find(k);
        if (p.hasKey(k) != (it != model.end())) fuzz::broken("has-key disagrees");
        if (it == model.end()) continue;
        const Value& v = it->second;
        // The fallback is the complement of the expected int (5 gives -6), so it can never equal
        // it and pass for a stored value.
        if (const int* i = std::get_if<int>(&v); i && p.getInt(k, ~*i) != *i)
            fuzz::broken("an int read back wrong");
        // Bits are compared, so 0.0 and -0.0 differ. The NaN fallback cannot match, because the
        // model takes only finite floats.
        if (const float* f = std::get_if<float>(&v);
            f && std::bit_cast<uint32_t>(p.getFloat(k, NAN)) != std::bit_cast<uint32_t>(*f))
            fuzz::broken("a float read back wrong");
        if (const std::string* s = std::get_if<std::string>(&v); s && p.getString(k, "?") != *s)
            fuzz::broken("a text read back wrong");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = fuzz::scratchDir() / "prefs.sqlite";
    const auto quiet = [](const std::string&) {};
    // Besides plain names: an empty key, a quote, a byte that is never valid UTF-8, and 300
    // characters.
    const std::vector<std::string> keys = {"coins", "mopo", "myname", "myrecord",
                                           "",      "it's", "k\xff",  std::string(300, 'q')};
    auto p = std::make_unique<engine::Prefs>(file, quiet);
    std::map<std::string, Value> model;
    size_t at = 0;
    // Past the end it yields zeros, so an operation cut short still runs to completion.
    auto next = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
    // The first byte is the highest: 0, 0, 1, 2 gives 258.
    auto word = [&]() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = v << 8 | next();
        return v;
    };
    while (at < size) {
        const uint8_t op = next();
        const std::string& key = keys[next() % keys.size()];
        switch (op % 8) {
            case 0: {
                const int v = static_cast<int>(word());
                p->setInt(key, v);
                model[key] = v;
                break;
            }
            case 1: {
                const float v = std::bit_cast<float>(word());
                p->setFloat(key, v);
                // After a refused write the model keeps the key's earlier value, or its absence,
                // and the store must do the same.
                if (std::isfinite(v)) model[key] = v;  // a non-finite float is refused
                break;
            }
            case 2: {
                std::string v(next() % 40, static_cast<char>(next()));
                p->setString(key, v);
                model[key] = v;
                break;
            }
            case 3:
                p->deleteKey(key);
                model.erase(key);
                break;
            case 4:
                // Only one roll in eight wipes everything, so that longer histories can build up.
                if (next() % 8 == 0) {
                    p->deleteAll();
                    model.clear();
                }
                break;
            case 5:
                p->commit();
                break;
            case 6:  // a clean restart: what was committed (and the closing commit) comes back
                // The old store must close first: assignment alone would open the new one while
                // the old still held the file.
                p.reset();
                p = std::make_unique<engine::Prefs>(file, quiet);
                break;
            default:
                break;
        }
        check(*p, model, keys);
    }
    p.reset();
    engine::Prefs again(file, quiet);
    check(again, model, keys);
    return 0;
}
