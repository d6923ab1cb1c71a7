#pragma once
// What a label (a UI text or a 3D text) shows of its text: at most kMaxLabelChars characters.
// A text longer than any screen holds (a stored name of a megabyte, say) is cut, with one log
// line per label, instead of being copied and laid out in full every frame.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

constexpr size_t kMaxLabelChars = 1000;

// The shown part of `text`, cut at a character boundary. `told` belongs to the label: the
// first cut logs a line naming `owner`, later ones say nothing.
std::string_view labelText(const std::string& text, bool& told, const GameObject* owner);

}  // namespace engine
