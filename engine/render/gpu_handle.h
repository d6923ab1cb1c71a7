#pragma once
// What a drawing backend keeps on a resource (buffers, textures). The resource owns it, so the
// GPU copy goes away with the resource; the backend tells stale copies by the version number.
#include <cstdint>
#include <memory>

namespace engine {

struct GpuHandle {
    virtual ~GpuHandle() = default;
    uint64_t version = 0;  // the resource version the copy was made from
};

// The slot a resource carries for its GPU copy.
struct GpuSlot {
    std::unique_ptr<GpuHandle> handle;
};

}  // namespace engine
