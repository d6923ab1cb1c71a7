// The null backend: draws nothing. The renderer still builds and counts the frame's draw list,
// so tests and headless runs see the same draw calls a screen would get.
#include <algorithm>

#include "engine/render/backend.h"

namespace engine {

namespace {

class NullBackend : public RenderBackend {
  public:
    NullBackend(int w, int h) : w_(w), h_(h) {}
    const char* name() const override { return "null"; }
    int width() const override { return w_; }
    int height() const override { return h_; }
    void resize(int w, int h) override {
        w_ = std::max(1, w);
        h_ = std::max(1, h);
    }
    void draw(const FrameDrawList& list) override {
        // What the screen would show without any drawing: the last screen camera's clear colour.
        background_ = Color::black();
        for (const CameraPass& p : list.passes)
            if (!p.target && p.clear == ClearFlags::SolidColor) background_ = p.background;
    }
    bool readScreen(Texture& out) override {
        out.resize(w_, h_, background_);
        return true;
    }
    bool readTexture(RenderTexture& src, Texture& out) override {
        out.resize(src.width(), src.height(), Color::clear());
        std::copy(src.pixels().begin(), src.pixels().end(), out.pixels().begin());
        out.changed();
        return true;
    }
    void blit(Texture& src, RenderTexture& dst) override {
        // Nearest-pixel stretch on the CPU, so captures still scale without a GPU.
        for (int y = 0; y < dst.height(); ++y)
            for (int x = 0; x < dst.width(); ++x) {
                int sx = std::min(src.width() - 1, x * src.width() / std::max(1, dst.width()));
                int sy = std::min(src.height() - 1, y * src.height() / std::max(1, dst.height()));
                const uint8_t* s = &src.pixels()[(static_cast<size_t>(sy) * src.width() + sx) * 4];
                std::copy(s, s + 4, &dst.pixels()[(static_cast<size_t>(y) * dst.width() + x) * 4]);
            }
        dst.changed();
    }

  private:
    int w_, h_;
    Color background_ = Color::black();
};

}  // namespace

std::unique_ptr<RenderBackend> makeNullBackend(int w, int h) {
    return std::make_unique<NullBackend>(w, h);
}

}  // namespace engine
