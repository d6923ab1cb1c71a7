#pragma once
// The clip player of UI panels: keyframed local position, scale and colour (the colour goes to
// the image or text on the same object). It plays its default clip when it starts, or a clip
// by name; it advances in its frame step, so a disabled player leaves its panel alone and the
// code that disabled it may place the panel itself.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace engine {

struct PanelKey {
    float time = 0;
    bool hasPosition = false, hasScale = false, hasColor = false;
    Vec3 position;
    Vec3 scale{1, 1, 1};
    Color color;
};

// {"name": "slidein", "loop": false,
//  "keys": [{"time": 0, "position": [900, 0, 0]}, {"time": 0.5, "position": [0, 0, 0]}]}
struct PanelClip {
    std::string name;
    bool loop = false;
    std::vector<PanelKey> keys;  // in time order
    float length() const { return keys.empty() ? 0 : keys.back().time; }
};

class Animation : public Component {
  public:
    std::vector<PanelClip> clips;
    std::string clip;  // the default clip; empty: the first
    bool playAutomatically = true;

    void start() override;
    void update() override;

    bool play();  // the default clip
    bool play(const std::string& name);
    void playClip(std::string name) { name.empty() ? play() : play(name); }
    void stop() { playing_ = nullptr; }
    bool isPlaying() const { return playing_ != nullptr; }
    bool isPlaying(const std::string& name) const;
    float playTime() const { return time_; }
    const PanelClip* findClip(const std::string& name) const;

  private:
    void apply(const PanelClip& c, float t);
    const PanelClip* playing_ = nullptr;
    float time_ = 0;
};

}  // namespace engine
