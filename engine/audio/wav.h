#pragma once
// 16-bit PCM WAV files: what the clip tool writes and the game reads.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct PcmData {
    int sampleRate = 22050;
    int channels = 1;
    std::vector<int16_t> samples;  // interleaved when channels > 1
};

// Reads a RIFF/WAVE file of 16-bit (or 8-bit) PCM. Throws std::runtime_error with the reason.
PcmData readWav(const std::filesystem::path& path);
// The same from the file's bytes.
PcmData decodeWav(const std::vector<unsigned char>& d);
// Writes 16-bit PCM; throws std::runtime_error when the file cannot be written.
void writeWav(const std::filesystem::path& path, const PcmData& pcm);

}  // namespace engine
