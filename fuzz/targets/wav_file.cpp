// A sound clip file: a clip or a runtime_error saying why not.
// seeds: assets/clips tests/data/audio
#include <stdexcept>
#include <vector>

#include "engine/audio/wav.h"
#include "fuzz/fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const engine::PcmData pcm =
            engine::decodeWav(std::vector<unsigned char>(data, data + size));
        if (pcm.channels < 1 || pcm.channels > 2 || pcm.sampleRate <= 0)
            fuzz::broken("a clip came out with an impossible format");
    } catch (const std::runtime_error&) {
    }
    return 0;
}
