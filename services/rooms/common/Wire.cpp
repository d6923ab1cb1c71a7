/*
 * Converts stream records to and from their bytes and compares their sequence numbers. Both
 * directions write out the byte order by shifts, so the host's own order does not matter.
 */
#include "services/rooms/common/Wire.h"

#include <cstring>

#include "services/rooms/common/RoomRules.h"

namespace services::rooms {

namespace {
void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
uint32_t getU32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
// Tag, channel, view, seq and count: 11 bytes. A pose with seven values makes 11 + 28 = 39.
constexpr size_t kHeader = 1 + 1 + 4 + 4 + 1;
}  // namespace

bool isStreamPacket(std::string_view bytes) {
    return !bytes.empty() && static_cast<uint8_t>(bytes[0]) == kStreamTag;
}

std::string encodeStream(const StreamRecord& r) {
    std::string out;
    // Values past kMaxStreamValues are left out, as decodeStream() would reject a larger count.
    size_t n = std::min(r.values.size(), kMaxStreamValues);
    out.reserve(kHeader + 4 * n);
    out.push_back(static_cast<char>(kStreamTag));
    out.push_back(static_cast<char>(r.channel));
    putU32(out, r.view);
    putU32(out, r.seq);
    out.push_back(static_cast<char>(n));
    for (size_t i = 0; i < n; ++i) {
        uint32_t bits;
        std::memcpy(&bits, &r.values[i], 4);
        putU32(out, bits);
    }
    return out;
}

std::optional<StreamRecord> decodeStream(std::string_view bytes) {
    // The length is tested first, since the reads up to p[10] rely on it.
    if (bytes.size() < kHeader || !isStreamPacket(bytes)) return std::nullopt;
    auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    StreamRecord r;
    if (p[1] > static_cast<uint8_t>(StreamChannel::Body)) return std::nullopt;
    r.channel = static_cast<StreamChannel>(p[1]);
    r.view = getU32(p + 2);
    r.seq = getU32(p + 6);
    size_t n = p[10];
    // The size must match the count exactly, so the loop below stays inside the packet.
    if (n > kMaxStreamValues || bytes.size() != kHeader + 4 * n) return std::nullopt;
    r.values.resize(n);
    for (size_t i = 0; i < n; ++i) {
        uint32_t bits = getU32(p + kHeader + 4 * i);
        std::memcpy(&r.values[i], &bits, 4);
    }
    return r;
}

bool newerSeq(uint32_t a, uint32_t b) {
    // Unsigned subtraction wraps: 2 against 0xffffffff gives 3, so 2 is newer.
    return a != b && static_cast<uint32_t>(a - b) < 0x80000000u;
}

}  // namespace services::rooms
