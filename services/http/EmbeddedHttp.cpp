/*
 * Answers HTTP calls inside the process, from a folder of files and a table of POST handlers, in
 * place of a network. send logs the call, lets the injected faults decide first and otherwise asks
 * answer, then posts the finished response to the completion queue with the faults' latency.
 * answer cuts the base address off the URL and uses the rest as a handler's key or as a path under
 * the root.
 */
#include "services/http/EmbeddedHttp.h"

#include <fstream>
#include <sstream>

#include "engine/core/clock.h"

namespace services {

namespace {
// A relative path from an address that cannot leave the folder: no "..", no empty or dot
// segments, no backslashes or NULs; the query and fragment are dropped.
bool safeRelative(std::string path, std::filesystem::path& out) {
    size_t q = path.find_first_of("?#");
    if (q != std::string::npos) path.resize(q);
    // No percent-decoding is done here, so a path with % is refused instead of being read
    // literally.
    if (path.empty() || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos || path.find('%') != std::string::npos)
        return false;
    std::filesystem::path p;
    std::stringstream ss(path);
    std::string seg;
    while (std::getline(ss, seg, '/')) {
        // a//b and /a give an empty piece and are refused; a/b/ passes as a/b, because getline
        // yields nothing after the last slash.
        if (seg.empty() || seg == "." || seg == "..") return false;
        p /= seg;
    }
    out = p;
    return true;
}

std::string contentType(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".json") return "application/json";
    if (ext == ".html") return "text/html";
    return "application/octet-stream";
}

HttpResponse status(int code, std::string body) {
    return EmbeddedHttp::textAnswer(code, std::move(body));
}
}  // namespace

HttpResponse EmbeddedHttp::textAnswer(int code, std::string body) {
    HttpResponse r;
    r.status = code;
    r.body = std::move(body);
    r.headers.push_back({"Content-Type", "text/plain"});
    classifyStatus(r);
    return r;
}

EmbeddedHttp::EmbeddedHttp(engine::Completions& queue, const engine::Clock& clock,
                           std::string baseUrl, std::filesystem::path root, Faults faults)
    : queue_(queue), clock_(clock), base_(std::move(baseUrl)), root_(std::move(root)),
      faults_(std::move(faults)) {
    // With the slash at the end, the prefix test in answer stops at a segment's border: a base
    // ending in /game/ does not match /games/x, and what is left has no leading slash.
    if (!base_.empty() && base_.back() != '/') base_ += '/';
}

void EmbeddedHttp::handlePost(std::string path, PostHandler handler) {
    // Keyed by the path after the base address, without query or fragment; a second handler for a
    // path replaces the first.
    posts_[std::move(path)] = std::move(handler);
}

HttpResponse EmbeddedHttp::answer(const HttpCall& call) const {
    HttpResponse r;
    if (call.url.rfind("https://", 0) != 0) {
        r.error = "refused: only https addresses are fetched";
        return r;
    }
    if (call.url.rfind(base_, 0) != 0) {
        r.error = "could not resolve the host of the address (offline game)";
        return r;
    }
    std::string path = call.url.substr(base_.size());
    if (call.method == "POST") {
        size_t q = path.find_first_of("?#");
        auto it = posts_.find(q == std::string::npos ? path : path.substr(0, q));
        r = it == posts_.end() ? status(404, "no handler for this address") : it->second(call);
    } else if (call.method != "GET") {
        r = status(405, "method not allowed");
    } else {
        std::filesystem::path rel;
        std::error_code ec;
        if (!safeRelative(path, rel)) {
            // The bare base address, or one with just a query such as ?v=1, is 404; a/../b is 400.
            r = status(path.empty() || path.find_first_of("?#") == 0 ? 404 : 400, "bad path");
        } else if (auto file = root_ / rel; !std::filesystem::is_regular_file(file, ec)) {
            r = status(404, "not found");
        } else {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream body;
            body << in.rdbuf();
            r.status = 200;
            r.body = body.str();
            r.headers.push_back({"Content-Type", contentType(file)});
            classifyStatus(r);
        }
    }
    r.headers.push_back({"Date", httpDate(clock_.utcNow())});
    // Counted before decodePicture gets the response, so it is the size of the body as served.
    r.headers.push_back({"Content-Length", std::to_string(r.body.size())});
    if (call.picture) decodePicture(r);
    return r;
}

std::shared_ptr<HttpRequest> EmbeddedHttp::send(HttpCall call, engine::Owner owner,
                                                HttpCallback cb) {
    auto req = std::make_shared<HttpRequest>(call);
    // Logged before the faults are looked at, so failed calls are in the list too.
    sent_.push_back({call.method, call.url, queue_.drains()});
    HttpResponse r;
    // Offline wins over failCall, which is matched here against part of the URL and not a call's
    // whole name: gallery fails each address that contains it.
    if (faults_.offline) {
        r.error = "no connection (the embedded web server is offline)";
    } else if (!faults_.failCall.empty() && call.url.find(faults_.failCall) != std::string::npos) {
        r = status(500, "injected failure");
        r.headers.push_back({"Date", httpDate(clock_.utcNow())});
    } else {
        r = answer(call);
    }
    queue_.post(std::move(owner), [req, r = std::move(r), cb] { req->finish(r, cb); },
                faults_.latencyFrames);
    return req;
}

}  // namespace services
