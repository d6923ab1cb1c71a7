#pragma once
// The game's seeded random source. Integer ranges are half-open, float ranges closed.
//
// Tests can queue the next draws (queue()): each draw takes the front value instead of asking
// the generator, so a table of draws can be pinned row by row. A range with nothing in it
// (an integer range with b <= a) draws nothing and leaves the queue alone. A queued value the
// asked range can not give is dropped and the draw throws QueuedDrawRejected, so a test that
// queued the wrong table fails where it went wrong instead of riding on with a made-up value.
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>

namespace engine {

class QueuedDrawRejected : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

class Random {
  public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    int range(int a, int b);        // a .. b-1; a when b <= a
    float range(float a, float b);  // a .. b inclusive
    float value() { return range(0.0f, 1.0f); }
    uint64_t next();

    // --- queued draws (tests) ---
    void queue(double v) { queued_.push_back(v); }
    void queue(std::initializer_list<double> vs) { queued_.insert(queued_.end(), vs); }
    size_t queued() const { return queued_.size(); }
    void clearQueue() { queued_.clear(); }

  private:
    double takeQueued();
    uint64_t s_[4] = {};
    std::deque<double> queued_;
};

}  // namespace engine
