/*
 * Reorders overlay quads into runs of one texture each, so that a texture's quads can be drawn
 * together without changing what covers what. Each quad is looked up in a screen grid to find the
 * latest run beneath it, joins its texture's newest run if that is no earlier, and is then
 * recorded in the grid for the quads after it. The runs are finally written out in order as index
 * ranges into the output list.
 */
#include "engine/render/overlay_batch.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {

namespace {

struct Box {
    float x0, y0, x1, y1;
    // Written as a negation so that a NaN edge counts as empty too.
    bool empty() const { return !(x0 < x1 && y0 < y1); }
    // Strict comparisons: boxes that only touch do not overlap, so neighbouring quads can share a
    // run.
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    Box cut(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    void grow(const Box& o) {
        x0 = std::min(x0, o.x0), y0 = std::min(y0, o.y0);
        x1 = std::max(x1, o.x1), y1 = std::max(y1, o.y1);
    }
};

Box boundsOf(const OverlayQuad& q) {
    Box b{q.p[0].x, q.p[0].y, q.p[0].x, q.p[0].y};
    for (const Vec2& p : q.p) b.grow({p.x, p.y, p.x, p.y});
    return b;
}

// What each run has drawn within one cell of the screen: the bounds of its quads there. A run
// is listed once per cell, so a cell holds a few entries however many glyphs it has.
struct Entry {
    int run;
    Box drawn;
};

class Grid {
  public:
    explicit Grid(Box area) : area_(area) {
        const float w = area.x1 - area.x0, h = area.y1 - area.y0;
        // Cells grow with the area to hold the grid to about 128 a side. A 1920 by 1080 screen
        // gets 60 by 34 cells of 32 pixels.
        cell_ = std::max({32.0f, w / kMaxCells, h / kMaxCells});
        cols_ = std::max(1, static_cast<int>(std::ceil(w / cell_)));
        rows_ = std::max(1, static_cast<int>(std::ceil(h / cell_)));
        cells_.resize(static_cast<size_t>(cols_) * rows_);
    }

    // The latest run that has drawn anything under `b` (-1: none).
    int lastOver(const Box& b) const {
        int last = -1;
        forCells(b, [&](const std::vector<Entry>& cell, const Box&) {
            for (const Entry& e : cell)
                if (e.run > last && e.drawn.overlaps(b)) last = e.run;
        });
        return last;
    }

    void add(const Box& b, int run) {
        forCells(b, [&](std::vector<Entry>& cell, const Box& cellBox) {
            const Box part = b.cut(cellBox);
            // The return ends the work for this cell only; the walk goes on to the next. The
            // merged bounds may cover gaps between quads, which can cost an extra run but never
            // hides an overlap.
            for (Entry& e : cell)
                if (e.run == run) return e.drawn.grow(part);
            cell.push_back({run, part});
        });
    }

  private:
    static constexpr float kMaxCells = 128;

    template <class F>
    void forCells(const Box& b, F&& f) const {
        auto col = [&](float x) {
            return std::clamp(static_cast<int>(std::floor((x - area_.x0) / cell_)), 0, cols_ - 1);
        };
        auto row = [&](float y) {
            return std::clamp(static_cast<int>(std::floor((y - area_.y0) / cell_)), 0, rows_ - 1);
        };
        for (int r = row(b.y0), r1 = row(b.y1); r <= r1; ++r)
            for (int c = col(b.x0), c1 = col(b.x1); c <= c1; ++c) {
                // The edge cells reach out to infinity, so clamped boxes are still held whole.
                Box cellBox{c == 0 ? -INFINITY : area_.x0 + c * cell_,
                            r == 0 ? -INFINITY : area_.y0 + r * cell_,
                            c == cols_ - 1 ? INFINITY : area_.x0 + (c + 1) * cell_,
                            r == rows_ - 1 ? INFINITY : area_.y0 + (r + 1) * cell_};
                // The cast lets the const lastOver share this walk with add; lastOver's callback
                // takes the cell as const and only reads it.
                f(const_cast<std::vector<Entry>&>(cells_[static_cast<size_t>(r) * cols_ + c]),
                  cellBox);
            }
    }

    Box area_;
    float cell_ = 32;
    int cols_ = 1, rows_ = 1;
    std::vector<std::vector<Entry>> cells_;
};

}  // namespace

void batchOverlay(const std::vector<OverlayQuad>& in, int sw, int sh, std::vector<OverlayQuad>& out,
                  OverlayRuns& runs) {
    // The input must be a different list from the output, which is emptied before the input is
    // read.
    out.clear();
    runs.clear();
    if (in.empty()) return;
    const bool screenKnown = sw > 0 && sh > 0;
    Box area{0, 0, static_cast<float>(sw), static_cast<float>(sh)};
    if (!screenKnown) {
        area = boundsOf(in[0]);
        for (const OverlayQuad& q : in) area.grow(boundsOf(q));
    }
    Grid grid(area);
    std::vector<std::vector<size_t>> members;        // the quads of each run, in order
    std::unordered_map<const Texture*, int> latest;  // each texture's last run
    for (size_t i = 0; i < in.size(); ++i) {
        Box b = boundsOf(in[i]);
        if (screenKnown) {
            // Only the bounds are cut; the quad itself is written out whole.
            b = b.cut(area);
            if (b.empty()) continue;  // wholly off the screen
        }
        const Texture* key = in[i].texture.get();
        const int over = grid.lastOver(b);
        auto found = latest.find(key);
        int run;
        // Joining an earlier run would put the quad beneath something it should cover. With
        // texture A in run 0 and B in run 1, another A quad joins run 0 unless it overlaps B, when
        // it opens run 2. A null texture is a key like the others, so plain fills are grouped as
        // well.
        if (found != latest.end() && found->second >= over) {
            run = found->second;
        } else {
            run = static_cast<int>(members.size());
            members.emplace_back();
            latest[key] = run;
        }
        members[static_cast<size_t>(run)].push_back(i);
        grid.add(b, run);
    }
    out.reserve(in.size());
    for (const auto& m : members) {
        const size_t first = out.size();
        for (size_t i : m) out.push_back(in[i]);
        // The second number is one past the run's last quad. No run is empty, since each is opened
        // for a quad.
        runs.push_back({first, out.size()});
    }
}

}  // namespace engine
