/*
 * Holds the parts of the HTTP client that do not depend on the transport: the life of a request,
 * the shortcuts that fill an HttpCall for the virtual send(), and the checks that turn received
 * bytes into an outcome. A request goes from pending to done once, by finish() or cancel(),
 * whichever comes first; both test done_. For an answer, classifyStatus() has to run before
 * decodePicture(), which leaves a response alone unless its outcome is already Ok.
 */
#include "services/http/Http.h"

#include <cstdio>

#include "engine/core/clock.h"
#include "engine/render/texture.h"

namespace services {

const char* outcomeName(HttpOutcome o) {
    switch (o) {
        case HttpOutcome::Ok: return "ok";
        case HttpOutcome::HttpError: return "HTTP error";
        case HttpOutcome::NetworkError: return "network error";
        case HttpOutcome::BadContent: return "bad content";
        case HttpOutcome::Cancelled: return "cancelled";
    }
    // Reached by a value outside the enumerators; with no default label a compiler can warn when a
    // new outcome lacks its case.
    return "?";
}

namespace {
bool sameName(std::string_view a, std::string_view b) {
    // Lengths first: the loop indexes both views by the size of a.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

std::string HttpResponse::header(std::string_view name) const {
    // The first of repeated headers wins. An empty result can also be a header whose value is
    // empty; hasHeader() tells the two apart.
    for (const HttpHeader& h : headers)
        if (sameName(h.name, name)) return h.value;
    return {};
}

bool HttpResponse::hasHeader(std::string_view name) const {
    for (const HttpHeader& h : headers)
        if (sameName(h.name, name)) return true;
    return false;
}

void HttpRequest::cancel() {
    if (done_) return;
    // Set before the hook runs, so a finish() or cancel() called from inside it returns at once.
    // The request's callback is not called for a cancel.
    done_ = true;
    response_ = HttpResponse{};
    response_.outcome = HttpOutcome::Cancelled;
    response_.error = "cancelled";
    if (auto f = std::move(onCancel_)) f();
}

void HttpRequest::finish(HttpResponse r, const HttpCallback& cb) {
    if (done_) return;  // cancelled meanwhile
    done_ = true;
    // Releases whatever the cancel hook captured, such as the inner request of
    // Services::postPicture().
    onCancel_ = nullptr;
    response_ = std::move(r);
    if (cb) cb(response_);
}

std::shared_ptr<HttpRequest> Http::get(std::string url, engine::Owner owner, HttpCallback cb) {
    HttpCall s;
    s.url = std::move(url);
    return send(std::move(s), std::move(owner), std::move(cb));
}

std::shared_ptr<HttpRequest> Http::getPicture(std::string url, engine::Owner owner,
                                              HttpCallback cb) {
    HttpCall s;
    s.url = std::move(url);
    s.picture = true;
    return send(std::move(s), std::move(owner), std::move(cb));
}

std::shared_ptr<HttpRequest> Http::postFile(std::string url, HttpFilePart part,
                                            engine::Owner owner, HttpCallback cb) {
    HttpCall s;
    s.method = "POST";
    s.url = std::move(url);
    s.file = std::move(part);
    return send(std::move(s), std::move(owner), std::move(cb));
}

bool pngSize(std::string_view b, int& width, int& height) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 8 signature bytes, 4 of chunk length, 4 of chunk type, then width at 16 and height at 20. On
    // false the two outputs are left as they were.
    if (b.size() < 24) return false;
    for (int i = 0; i < 8; ++i)
        if (static_cast<unsigned char>(b[i]) != sig[i]) return false;
    if (b.substr(12, 4) != "IHDR") return false;
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
        return v;
    };
    uint32_t w = be32(16), h = be32(20);
    // Clamped, because a width of 0xffffffff could turn into -1 as an int; as 0x7fffffff it fails
    // the size limit of decodePicture().
    width = w > 0x7fffffff ? 0x7fffffff : static_cast<int>(w);
    height = h > 0x7fffffff ? 0x7fffffff : static_cast<int>(h);
    return true;
}

void decodePicture(HttpResponse& r) {
    if (!r.ok()) return;
    int w = 0, h = 0;
    if (!pngSize(r.body, w, h)) {
        r.outcome = HttpOutcome::BadContent;
        r.error = "the answer is not a PNG picture";
        return;
    }
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
        r.outcome = HttpOutcome::BadContent;
        r.error = "picture of " + std::to_string(w) + " x " + std::to_string(h) +
                  " refused (at most " + std::to_string(kMaxPictureSide) + " a side)";
        return;
    }
    std::vector<uint8_t> bytes(r.body.begin(), r.body.end());
    auto tex = engine::decodePng(bytes);
    // The limit was checked on the header's numbers, so the decoded picture must have exactly that
    // size.
    if (!tex || tex->width() != w || tex->height() != h) {
        r.outcome = HttpOutcome::BadContent;
        r.error = "the PNG picture could not be decoded";
        return;
    }
    r.texture = std::move(tex);
}

std::string httpDate(double utcSeconds) {
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Offset 0 gives UTC. Months count from 1, so December (12) reads months[11].
    engine::LocalTime t = engine::Clock::civil(utcSeconds, 0);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d GMT",
                  engine::Clock::weekdayShort(t.weekday), t.day, months[t.month - 1], t.year,
                  t.hour, t.minute, t.second);
    return buf;
}

void classifyStatus(HttpResponse& r) {
    // 204 is Ok, 304 is an HttpError. A status of 0 would become an HttpError too, so a transfer
    // without an answer must not come through here.
    if (r.status >= 200 && r.status < 300) {
        r.outcome = HttpOutcome::Ok;
        r.error.clear();
    } else {
        r.outcome = HttpOutcome::HttpError;
        r.error = "HTTP status " + std::to_string(r.status);
    }
}

}  // namespace services
