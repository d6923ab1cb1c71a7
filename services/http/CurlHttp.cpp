/*
 * Runs HTTPS requests side by side through one libcurl multi handle. send puts each request into a
 * Transfer, which owns the libcurl objects and collects the answer, and files it in transfers_
 * under its easy handle. pump lets libcurl move on, which calls onHeader and onBody for what has
 * arrived, then turns finished transfers into an HttpResponse that finish posts to the completion
 * queue. A cancelled request leaves the map through remove, without a post. The multi handle and
 * the map have no lock, so send, cancel and pump belong on one thread.
 */
#include "services/http/CurlHttp.h"

#include <curl/curl.h>

#include "engine/core/log.h"

namespace services {

namespace {
struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

bool startsWithHttps(const std::string& url) {
    if (url.size() < 8) return false;
    std::string head = url.substr(0, 8);
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return head == "https://";
}

std::string trim(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
    size_t i = s.find_first_not_of(' ');
    return i == std::string::npos ? std::string() : s.substr(i);
}
}  // namespace

// libcurl holds raw pointers to this object (callback data, errbuf), so it must stay at one
// address while the handle is in use; the map holds it by unique_ptr for that.
struct CurlHttp::Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<HttpRequest> request;
    engine::Owner owner;
    HttpCallback callback;
    HttpResponse response;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    size_t cap = 0;
    bool picture = false;
    std::string refused;  // why the write callback stopped the transfer
    char errbuf[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (headers) curl_slist_free_all(headers);
        if (mime) curl_mime_free(mime);
        if (easy) curl_easy_cleanup(easy);
    }

    static size_t onBody(char* data, size_t size, size_t n, void* self) {
        auto* t = static_cast<Transfer*>(self);
        size_t len = size * n;
        // Tested before the append, so the body stays within the cap: with a cap of 100 and 90
        // held, 10 more fit and 11 are refused. Returning 0 makes libcurl end the transfer with a
        // write error, and refused tells pump the real reason.
        if (t->response.body.size() + len > t->cap) {
            t->refused = "the answer is larger than " + std::to_string(t->cap) + " bytes";
            return 0;  // stops the transfer
        }
        t->response.body.append(data, len);
        // A picture's size is known from its first 24 bytes: refuse a huge one right there.
        if (t->picture && t->response.body.size() >= 24 && t->response.body.size() - len < 24) {
            // Reached for just one piece, the one that crosses byte 24: with 10 bytes held and
            // 1400 arriving the test runs, and later pieces skip it. The 24 bytes are the PNG
            // signature (8), the first chunk's length and type (8), and width and height (8).
            long status = 0;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
            int w = 0, h = 0;
            if (status >= 200 && status < 300 && pngSize(t->response.body, w, h) &&
                (w > kMaxPictureSide || h > kMaxPictureSide)) {
                t->refused = "picture of " + std::to_string(w) + " x " + std::to_string(h) +
                             " refused (at most " + std::to_string(kMaxPictureSide) + " a side)";
                return 0;
            }
        }
        return len;
    }

    static size_t onHeader(char* data, size_t size, size_t n, void* self) {
        auto* t = static_cast<Transfer*>(self);
        std::string line(data, size * n);
        if (line.rfind("HTTP/", 0) == 0) {
            t->response.headers.clear();  // a new answer (after a redirect or a 100)
            return size * n;
        }
        // The first colon splits the line, so a time such as 12:30:00 stays whole in the value;
        // the blank line that ends the headers has no colon and is left out.
        size_t colon = line.find(':');
        if (colon != std::string::npos)
            t->response.headers.push_back(
                {trim(line.substr(0, colon)), trim(line.substr(colon + 1))});
        return size * n;
    }
};

CurlHttp::CurlHttp(engine::Completions& queue, CurlHttpConfig config)
    : queue_(queue), queueLife_(queue.lifeToken()), config_(std::move(config)) {
    static CurlGlobal global;
    multi_ = curl_multi_init();
    pumpId_ = queue_.addPump([this] { pump(); });
}

CurlHttp::~CurlHttp() {
    // The queue may be gone already; its life token tells, and the reference is not touched then.
    if (!queueLife_.expired()) queue_.removePump(pumpId_);
    for (auto& [easy, t] : transfers_) {
        // The caller may keep the request longer than this object, so the cancel hook, which
        // captures this, is taken off first. The easy handles have to leave the multi handle
        // before either is freed.
        t->request->onCancel(nullptr);
        curl_multi_remove_handle(multi_, easy);
    }
    transfers_.clear();
    curl_multi_cleanup(multi_);
}

std::shared_ptr<HttpRequest> CurlHttp::send(HttpCall call, engine::Owner owner,
                                            HttpCallback cb) {
    auto req = std::make_shared<HttpRequest>(call);
    if (!startsWithHttps(call.url)) {
        HttpResponse r;
        r.outcome = HttpOutcome::NetworkError;
        r.error = "refused: only https addresses are fetched";
        queue_.post(owner, [req, r, cb] { req->finish(r, cb); });
        return req;
    }
    auto t = std::make_unique<Transfer>();
    t->easy = curl_easy_init();
    t->request = req;
    t->owner = owner;
    t->callback = std::move(cb);
    t->cap = config_.maxBodyBytes;
    t->picture = call.picture;
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, call.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!config_.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, config_.caFile.c_str());
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, config_.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, config_.timeoutMs);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(config_.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errbuf);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_TCP_KEEPALIVE, 1L);
    for (const HttpHeader& h : call.headers)
        t->headers = curl_slist_append(t->headers, (h.name + ": " + h.value).c_str());
    if (call.file) {
        t->mime = curl_mime_init(e);
        curl_mimepart* part = curl_mime_addpart(t->mime);
        curl_mime_name(part, call.file->field.c_str());
        curl_mime_filename(part, call.file->fileName.c_str());
        curl_mime_type(part, call.file->contentType.c_str());
        curl_mime_data(part, call.file->bytes.data(), call.file->bytes.size());
        curl_easy_setopt(e, CURLOPT_MIMEPOST, t->mime);
    } else if (call.method == "POST" || call.method == "PUT") {
        // The size must be set before COPYPOSTFIELDS: libcurl then copies that many bytes,
        // otherwise it would stop at the first NUL.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(call.body.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, call.body.c_str());
        // Post fields make libcurl send a POST; for PUT only the word in the request line is
        // replaced.
        if (call.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, call.method.c_str());
    } else if (call.method != "GET") {
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, call.method.c_str());
    }
    // Expect: 100-continue only slows small posts down.
    t->headers = curl_slist_append(t->headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl_multi_add_handle(multi_, e);
    void* key = e;
    req->onCancel([this, key] { remove(key); });
    transfers_.emplace(key, std::move(t));
    return req;
}

void CurlHttp::remove(void* easy) {
    auto it = transfers_.find(easy);
    if (it == transfers_.end()) return;
    // Out of the multi handle first: erasing the entry runs ~Transfer, which frees the easy
    // handle.
    curl_multi_remove_handle(multi_, easy);
    transfers_.erase(it);
}

void CurlHttp::pump() {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        auto it = transfers_.find(m->easy_handle);
        if (it == transfers_.end()) continue;
        Transfer& t = *it->second;
        HttpResponse r = std::move(t.response);
        CURLcode code = m->data.result;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        r.status = static_cast<int>(status);
        // Looked at before the code, which is only a write error when a callback stopped the
        // transfer and would pass for a network failure.
        if (!t.refused.empty()) {
            r.outcome = HttpOutcome::BadContent;
            r.error = t.refused;
            r.body.clear();
        } else if (code == CURLE_FILESIZE_EXCEEDED) {
            r.outcome = HttpOutcome::BadContent;
            r.error = "the answer is larger than " + std::to_string(t.cap) + " bytes";
            r.body.clear();
        } else if (code != CURLE_OK) {
            r.outcome = HttpOutcome::NetworkError;
            r.error = t.errbuf[0] ? std::string(t.errbuf) : curl_easy_strerror(code);
            if (code == CURLE_UNSUPPORTED_PROTOCOL) r.error = "refused: " + r.error;
        } else {
            // A 404 or 500 comes here too: libcurl reports HTTP errors as CURLE_OK unless told
            // otherwise.
            classifyStatus(r);
            if (t.picture) decodePicture(r);
        }
        // finish frees t and takes its handle out of the multi handle, which voids m, so the
        // result has to be read before this.
        finish(t, std::move(r));
    }
}

void CurlHttp::finish(Transfer& t, HttpResponse r) {
    // Taken out first, since remove destroys t. The entry is gone before the callback is queued,
    // so inFlight no longer counts it by then.
    auto req = t.request;
    auto cb = std::move(t.callback);
    engine::Owner owner = t.owner;
    remove(t.easy);  // frees t
    queue_.post(owner, [req, r = std::move(r), cb] { req->finish(r, cb); });
}

}  // namespace services
