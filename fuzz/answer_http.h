#pragma once
// An HTTP client that answers every request at once with the response the target set: the
// bytes under test as a server's answer.
#include <memory>

#include "services/http/Http.h"

namespace fuzz {

class AnswerHttp : public services::Http {
  public:
    services::HttpResponse next;
    std::shared_ptr<services::HttpRequest> send(services::HttpCall call, engine::Owner,
                                                services::HttpCallback cb) override {
        auto r = std::make_shared<services::HttpRequest>(std::move(call));
        r->finish(next, cb);
        return r;
    }
};

}  // namespace fuzz
