/*
 * Converts between WAVE files and 16-bit samples in memory. Reading takes in the whole file and
 * walks its chunks up to the first data chunk; writing builds the complete file in a string before
 * opening the target. Numbers are put together byte by byte, lowest first, so the byte order of
 * the machine does not matter. Failures are thrown as std::runtime_error with a short reason.
 */
#include "engine/audio/wav.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

namespace engine {

namespace {
uint32_t le32(const unsigned char* p) {
    // The top byte is made unsigned before the shift, because 128 or more shifted by 24 does not
    // fit a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
void put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}
}  // namespace

PcmData readWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot be read");
    return decodeWav(std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), {}));
}

PcmData decodeWav(const std::vector<unsigned char>& d) {
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) || std::memcmp(d.data() + 8, "WAVE", 4))
        throw std::runtime_error("not a WAVE file");
    PcmData pcm;
    int bits = 0;
    bool haveFormat = false;
    size_t pos = 12;
    // Each chunk is a 4-byte tag and a 4-byte size, followed by its body. Tags other than the two
    // handled here are skipped.
    while (pos + 8 <= d.size()) {
        const unsigned char* h = d.data() + pos;
        uint32_t size = le32(h + 4);
        size_t body = pos + 8;
        // The loop condition keeps body within the data, so this subtraction cannot wrap, while
        // adding a huge size to body might.
        if (size > d.size() - body) throw std::runtime_error("truncated chunk");
        if (!std::memcmp(h, "fmt ", 4)) {
            if (size < 16) throw std::runtime_error("short format chunk");
            if (le16(d.data() + body) != 1) throw std::runtime_error("not PCM");
            pcm.channels = le16(d.data() + body + 2);
            pcm.sampleRate = static_cast<int>(le32(d.data() + body + 4));
            bits = le16(d.data() + body + 14);
            if (pcm.channels < 1 || pcm.channels > 2 || pcm.sampleRate <= 0 ||
                (bits != 16 && bits != 8))
                throw std::runtime_error("unsupported format");
            haveFormat = true;
        } else if (!std::memcmp(h, "data", 4)) {
            if (!haveFormat) throw std::runtime_error("data before format");
            const unsigned char* p = d.data() + body;
            if (bits == 16) {
                // An odd last byte is dropped, as it makes no whole sample.
                pcm.samples.resize(size / 2);
                for (size_t i = 0; i < pcm.samples.size(); ++i)
                    pcm.samples[i] = static_cast<int16_t>(le16(p + 2 * i));
            } else {
                // 8-bit samples are unsigned with silence at 128: 128 becomes 0, 0 becomes -32768
                // and 255 becomes 32512.
                pcm.samples.resize(size);
                for (size_t i = 0; i < size; ++i)
                    pcm.samples[i] = static_cast<int16_t>((p[i] - 128) << 8);
            }
            return pcm;
        }
        // Chunks are padded to an even length that size does not count: a body of 5 bytes at 20 is
        // followed by the next chunk at 26.
        pos = body + size + (size & 1);
    }
    throw std::runtime_error("no data chunk");
}

void writeWav(const std::filesystem::path& path, const PcmData& pcm) {
    std::string s;
    uint32_t bytes = static_cast<uint32_t>(pcm.samples.size() * 2);
    s += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    put32(s, 36 + bytes);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);
    put16(s, static_cast<uint16_t>(pcm.channels));
    put32(s, static_cast<uint32_t>(pcm.sampleRate));
    put32(s, static_cast<uint32_t>(pcm.sampleRate * pcm.channels * 2));
    put16(s, static_cast<uint16_t>(pcm.channels * 2));
    put16(s, 16);
    s += "data";
    put32(s, bytes);
    for (int16_t v : pcm.samples) put16(s, static_cast<uint16_t>(v));
    std::ofstream out(path, std::ios::binary);
    if (!out.write(s.data(), static_cast<std::streamsize>(s.size())))
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace engine
