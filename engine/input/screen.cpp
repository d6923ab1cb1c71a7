#include "engine/input/screen.h"

namespace engine {

void Screen::setSize(int width, int height) {
    if (width <= 0 || height <= 0) return;  // a minimised window reports 0: keep the last size
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    ++generation_;
}

}  // namespace engine
