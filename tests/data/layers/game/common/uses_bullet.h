#pragma once
// A game header reaching past the physics layer: the layer check must name it.
  #  include "btBulletDynamicsCommon.h"
#include "engine/physics/rigidbody.h"
