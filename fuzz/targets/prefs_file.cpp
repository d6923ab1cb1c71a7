// A save file as found on the device: whatever its bytes, the store opens (moving a damaged
// file aside), and a value committed to it is there at the next start.
// seeds:
#include <fstream>

#include "engine/prefs/prefs.h"
#include "fuzz/fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = fuzz::scratchDir() / "prefs.sqlite";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const auto quiet = [](const std::string&) {};
    bool saved = false;
    {
        engine::Prefs p(file, quiet);
        (void)p.getInt("coins");
        (void)p.getString("myname");
        p.setInt("fuzzrides", p.getInt("fuzzrides") + 1);
        const int rides = p.getInt("fuzzrides");
        p.setString("fuzzname", "rider");
        p.commit();
        saved = p.persistent() && !p.dirty();
        if (saved) {
            p.setInt("fuzzcheck", rides);
            p.commit();
        }
    }
    if (!saved) return 0;
    engine::Prefs again(file, quiet);
    if (again.getString("fuzzname") != "rider" ||
        again.getInt("fuzzcheck") != again.getInt("fuzzrides"))
        fuzz::broken("a committed value did not come back after a restart");
    return 0;
}
