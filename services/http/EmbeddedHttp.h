#pragma once
// The embedded web server: addresses under the base address are files of a local folder (a
// missing file answers 404), every answer carries a "Date" header from the engine's local clock,
// and POSTs go to handlers that the services register by path. Injects the failures of Faults:
// offline (network error), a chosen call (an address containing failCall answers 500) and
// latency in frames. Keeps a log of the requests it was sent, for tests.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "services/common/Faults.h"
#include "services/http/Http.h"

namespace engine {
class Clock;
}

namespace services {

class EmbeddedHttp : public Http {
  public:
    using PostHandler = std::function<HttpResponse(const HttpCall&)>;
    struct Sent {
        std::string method, url;
        uint64_t drain;  // the queue's drain count when it was sent (the frame, near enough)
    };

    EmbeddedHttp(engine::Completions& queue, const engine::Clock& clock, std::string baseUrl,
                 std::filesystem::path root, Faults faults = {});
    std::shared_ptr<HttpRequest> send(HttpCall call, engine::Owner owner,
                                      HttpCallback cb = {}) override;

    // path: the part of the address after the base ("upload", "uploader4/upload.php").
    void handlePost(std::string path, PostHandler handler);
    Faults& faults() { return faults_; }
    const std::vector<Sent>& sent() const { return sent_; }
    const std::filesystem::path& root() const { return root_; }
    const std::string& baseUrl() const { return base_; }

    // A plain-text answer of this status (for POST handlers).
    static HttpResponse textAnswer(int status, std::string body);
    // The answer on the spot (no queue, no faults); what send() hands over later.
    HttpResponse answer(const HttpCall& call) const;

  private:
    engine::Completions& queue_;
    const engine::Clock& clock_;
    std::string base_;
    std::filesystem::path root_;
    Faults faults_;
    std::map<std::string, PostHandler> posts_;
    std::vector<Sent> sent_;
};

}  // namespace services
