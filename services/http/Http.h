#pragma once
// The HTTP client the game uses for pictures, uploads and the date header, and the backend
// client for its requests. Every request answers exactly once, on the game thread between
// frames, through the engine's completion queue; an answer for an owner that is gone is
// dropped. A request can also be waited on in a timed sequence (engine::waitFor).
//
// The outcome tells a network failure (no connection, name, TLS, time-out, a refused address)
// from an HTTP error status; a body that is not what was asked for (not a PNG picture, a picture
// too large, an answer over the size cap) is its own outcome. `error` is a text for the log.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/completions.h"
#include "engine/core/request.h"

namespace engine {
class Texture;
}

namespace services {

enum class HttpOutcome { Ok, HttpError, NetworkError, BadContent, Cancelled };
const char* outcomeName(HttpOutcome o);

struct HttpHeader {
    std::string name, value;
};

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::NetworkError;
    int status = 0;     // the HTTP status, 0 when none arrived
    std::string error;  // empty when Ok
    std::vector<HttpHeader> headers;
    std::string body;
    std::shared_ptr<engine::Texture> texture;  // a picture request that succeeded

    bool ok() const { return outcome == HttpOutcome::Ok; }
    bool networkError() const { return outcome == HttpOutcome::NetworkError; }
    bool httpError() const { return outcome == HttpOutcome::HttpError; }
    // The value of a header, whatever the letter case of its name; empty when missing.
    std::string header(std::string_view name) const;
    bool hasHeader(std::string_view name) const;
};

struct HttpFilePart {
    std::string field, fileName, contentType;
    std::string bytes;
};

struct HttpCall {
    std::string method = "GET";
    std::string url;
    std::vector<HttpHeader> headers;
    std::string body;  // sent as is (with a Content-Type header of the caller's)
    std::optional<HttpFilePart> file;  // a multipart/form-data body of this one part
    bool picture = false;              // decode the answer into a texture
};

using HttpCallback = std::function<void(const HttpResponse&)>;

class HttpRequest : public engine::Request {
  public:
    explicit HttpRequest(HttpCall call) : call_(std::move(call)) {}
    bool done() const override { return done_; }
    void cancel() override;
    const HttpResponse& response() const { return response_; }
    const HttpCall& call() const { return call_; }

    // For the implementations: hand the answer over (game thread).
    void finish(HttpResponse r, const HttpCallback& cb);
    void onCancel(std::function<void()> f) { onCancel_ = std::move(f); }
    bool cancelled() const { return response_.outcome == HttpOutcome::Cancelled && done_; }

  private:
    HttpCall call_;
    HttpResponse response_;
    bool done_ = false;
    std::function<void()> onCancel_;
};

class Http {
  public:
    virtual ~Http() = default;
    virtual std::shared_ptr<HttpRequest> send(HttpCall call, engine::Owner owner,
                                              HttpCallback cb = {}) = 0;

    std::shared_ptr<HttpRequest> get(std::string url, engine::Owner owner, HttpCallback cb = {});
    std::shared_ptr<HttpRequest> getPicture(std::string url, engine::Owner owner,
                                            HttpCallback cb = {});
    std::shared_ptr<HttpRequest> postFile(std::string url, HttpFilePart part, engine::Owner owner,
                                          HttpCallback cb = {});
};

// Pictures: a PNG whose header says it is wider or taller than this is refused before decoding.
constexpr int kMaxPictureSide = 4096;
// Reads the width and height from a PNG's header (the first 24 bytes); false when the bytes
// are not the start of a PNG.
bool pngSize(std::string_view bytes, int& width, int& height);
// Finishes a picture request: checks the header, decodes, sets texture or the BadContent outcome.
void decodePicture(HttpResponse& r);
// An HTTP date ("Sun, 27 Dec 2026 18:00:00 GMT") of seconds since 1970 UTC.
std::string httpDate(double utcSeconds);
// Turns a status and a finished transfer into the outcome (2xx Ok, else HttpError).
void classifyStatus(HttpResponse& r);

}  // namespace services
