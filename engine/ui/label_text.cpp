/*
 * Counts UTF-8 characters by their first bytes and returns a view into the caller's string, which
 * must stay alive and unchanged while the result is used.
 */
#include "engine/ui/label_text.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

std::string_view labelText(const std::string& text, bool& told, const GameObject* owner) {
    if (text.size() <= kMaxLabelChars) return text;  // fewer bytes than the limit in characters
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // inside a character
        // The first 1000 characters pass; the 1001st's first byte ends the loop, its index being
        // the cut.
        if (chars++ < kMaxLabelChars) continue;
        if (!told) {
            told = true;
            log("label \"", owner ? owner->name() : std::string("?"), "\": a text of ", text.size(),
                " bytes shows only its first ", kMaxLabelChars, " characters");
        }
        return std::string_view(text).substr(0, i);
    }
    return text;
}

}  // namespace engine
