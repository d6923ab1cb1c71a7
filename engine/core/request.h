#pragma once
// A request in flight that a timed sequence can wait on:
//
//   auto req = http.get(url, owner);
//   co_await engine::waitFor(req);     // resumes in the frame its answer arrived
//   if (req->failed()) ...
//
// If the sequence is abandoned while it waits (its object destroyed or deactivated, the
// sequence stopped, the scene unloaded), the request is cancelled: its answer is never used.
#include <memory>

#include "engine/core/sequence.h"

namespace engine {

class Request {
  public:
    virtual ~Request() = default;
    // Game thread: the answer has been handed over.
    virtual bool done() const = 0;
    // Game thread: stop the work; the answer, if it comes, is dropped. Harmless when done.
    virtual void cancel() = 0;
};

namespace detail {
struct CancelUnlessDone {
    std::shared_ptr<Request> request;
    ~CancelUnlessDone() {
        if (request && !request->done()) request->cancel();
    }
};
}  // namespace detail

// Waits frame by frame until the request is done.
inline Sequence waitFor(std::shared_ptr<Request> request) {
    detail::CancelUnlessDone guard{request};
    while (request && !request->done()) co_await waitFrame();
}

}  // namespace engine
