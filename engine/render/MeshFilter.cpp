/*
 * Registers the mesh reference as this component's one field.
 */
#include "engine/render/MeshFilter.h"

#include "engine/assets/fields.h"

namespace engine {

REGISTER_COMPONENT(MeshFilter) {
    REGISTER_FIELD(mesh);
}

}  // namespace engine
