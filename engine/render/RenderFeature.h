#pragma once
// A full-screen effect a camera runs after drawing its scene. A feature sits on the camera's
// object; switching the component off (setActive(false)) stops the effect.
#include "engine/core/component.h"

namespace engine {

class RenderFeature : public Component {
  public:
    bool isActive() const { return enabled(); }
    void setActive(bool on) { setEnabled(on); }
};

}  // namespace engine
