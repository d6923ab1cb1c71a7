#pragma once
// The networked HTTP client over libcurl's multi interface, moved forward once a frame by the
// completion queue's pump: no threads of its own, answers on the game thread.
//
// Only https is fetched, also after a redirect (at most 3); peer and host are verified against
// the system's CAs or the CA file of the settings; connect and whole-request time-outs; a body
// over the cap is cut off in the write callback (with or without a length); a picture whose PNG
// header is over 4096 a side is refused as soon as the header has arrived.
#include <map>
#include <memory>
#include <string>

#include "services/http/Http.h"

namespace services {

struct CurlHttpConfig {
    std::string caFile;  // empty: the system's CA store
    long connectTimeoutMs = 10000;
    long timeoutMs = 30000;
    size_t maxBodyBytes = 8 << 20;
};

class CurlHttp : public Http {
  public:
    CurlHttp(engine::Completions& queue, CurlHttpConfig config);
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;
    std::shared_ptr<HttpRequest> send(HttpCall call, engine::Owner owner,
                                      HttpCallback cb = {}) override;
    // Moves the transfers on and hands finished ones to the queue (the pump calls it).
    void pump();
    size_t inFlight() const { return transfers_.size(); }

  private:
    struct Transfer;
    void finish(Transfer& t, HttpResponse r);
    void remove(void* easy);

    engine::Completions& queue_;
    std::weak_ptr<const int> queueLife_;
    CurlHttpConfig config_;
    void* multi_ = nullptr;
    uint64_t pumpId_ = 0;
    std::map<void*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace services
