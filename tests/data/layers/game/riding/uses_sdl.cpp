// A game file reaching past the input layer: the layer check must name it.
#include <SDL2/SDL.h>
#include <nlohmann/json.hpp>  // allowed: not a platform layer
// #include <SDL.h> in a comment is no include
