// clipgen OUTDIR: synthesises every sound clip of the game into OUTDIR/<name>.wav (16-bit mono,
// 22050 Hz) and lists them in OUTDIR/manifest.json. The same build writes the same files.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/audio/wav.h"
#include "tools/clipgen/clips.h"

int main(int argc, char** argv) {
    // Wrong usage exits with 2, a failure while drawing or writing with 1.
    if (argc != 2) {
        std::cerr << "usage: clipgen OUTDIR\n";
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    nlohmann::json list = nlohmann::json::array();
    size_t bytes = 0;
    try {
        for (const clipgen::ClipDef& c : clipgen::allClips()) {
            clipgen::Buf b = c.draw();
            // finish() scales each clip to the same peak, so levels inside a recipe only matter
            // relative to each other.
            engine::PcmData pcm{clipgen::kRate, 1, clipgen::finish(b)};
            engine::writeWav(out / (c.name + ".wav"), pcm);
            // Computed rather than read from disk: two bytes per 16-bit sample plus 44 for the
            // usual WAV header.
            bytes += pcm.samples.size() * 2 + 44;
            list.push_back({{"name", c.name},
                            {"use", c.use},
                            {"loop", c.loop},
                            {"seconds", std::round(b.seconds() * 1000.0) / 1000.0}});
        }
        // Written after the last clip, so a failure on the way leaves the finished WAV files but
        // no new manifest.
        std::ofstream m(out / "manifest.json");
        m << nlohmann::json{{"clips", list}}.dump(2) << "\n";
        // A stream doesn't throw by default; this sends a failed open to the handler below.
        if (!m) throw std::runtime_error("cannot write the manifest");
    } catch (const std::exception& e) {
        std::cerr << "clipgen: " << e.what() << "\n";
        return 1;
    }
    std::cout << list.size() << " clips, " << bytes / 1024 << " KiB in " << out.string() << "\n";
    return 0;
}
