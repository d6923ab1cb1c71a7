#pragma once
// The packets of a network ride. Lobby, room and chat messages are JSON objects with an "op"
// (sent reliably, in order); stream and pose records are small binary records sent
// unsequenced, each with its own sequence number so a receiver can drop one older than the
// last it applied:
//
//   byte 0x01 | channel u8 | view u32 | seq u32 | count u8 | count x f32   (little endian)
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services::rooms {

enum class StreamChannel : uint8_t {
    State = 0,  // the moped's own three values
    Pose = 1,   // position (3), rotation (4)
    Body = 2,   // velocity (3), angular velocity (3)
};

struct StreamRecord {
    StreamChannel channel = StreamChannel::State;
    uint32_t view = 0;
    uint32_t seq = 0;
    std::vector<float> values;
};

inline constexpr uint8_t kStreamTag = 0x01;

bool isStreamPacket(std::string_view bytes);
std::string encodeStream(const StreamRecord& r);
// Nothing for a short, long or unknown record; values are returned as they are (the caller
// checks them for finite numbers).
std::optional<StreamRecord> decodeStream(std::string_view bytes);

// Sequence numbers wrap; `a` is newer than `b` when it is ahead by less than half the range.
bool newerSeq(uint32_t a, uint32_t b);

}  // namespace services::rooms
