#include "engine/ui/TextMesh.h"

#include "engine/assets/fields.h"

namespace engine {

REGISTER_COMPONENT(TextMesh) {
    c.field("text", &TextMesh::text);
    c.field("color", &TextMesh::color);
    c.field("fontSize", &TextMesh::fontSize);
    c.field("characterSize", &TextMesh::characterSize);
    c.field("font", &TextMesh::font);
    c.field("anchor", &TextMesh::anchor);
}

}  // namespace engine
