#include "engine/render/MeshFilter.h"

#include "engine/assets/fields.h"

namespace engine {

REGISTER_COMPONENT(MeshFilter) {
    c.field("mesh", &MeshFilter::mesh);
}

}  // namespace engine
