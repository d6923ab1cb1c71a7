/*
 * Serves the picture galleries out of Redis lists and takes in new pictures, either into a gallery
 * or as a mail. Uploads and reviews share one path, `post`, which checks the session, counts the
 * post against its limits, then checks the form, size and PNG before it stores or mails anything.
 * Any step can stop the request by throwing a `Refused`, which the end of `post` turns into the
 * HTTP answer. List index and picture number are the same thing throughout, so seeding, pushing
 * and reading must all keep picture 0 at the head.
 */
#include "services/backend/server/PictureEndpoints.h"

#include <httplib.h>

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "services/backend/common/rules.h"
#include "services/http/Http.h"
#include "services/pictures/GalleryRules.h"
#include "services/pictures/ReviewMail.h"

namespace services::server {

using nlohmann::json;

namespace {

// Thrown inside `post` to end a request with this status and JSON error. It does not derive from
// std::exception, so the handler for store failures never takes it. A retryAfter of 0 sends no
// Retry-After header.
struct Refused {
    int status;
    std::string error, details;
    int retryAfter = 0;
};

// Turns an error reply into an exception, which the request handlers answer with 503. A nil reply
// passes, so callers test for it themselves.
void check(const RedisReply& r) {
    if (r.isError()) throw std::runtime_error("redis: " + r.str);
}

// Picture 0 is the newest; the older ones move up one and those past the gallery's length go.
// One script, so two servers taking uploads at once never lose or interleave a move-up.
const char* kPushPicture =
    "redis.call('LPUSH', KEYS[1], ARGV[1]) "
    "redis.call('LTRIM', KEYS[1], 0, tonumber(ARGV[2]) - 1) "
    "return redis.call('LLEN', KEYS[1])";

std::string listKey(const GalleryKind& k) {
    return std::string("pic:") + k.folder;
}

const char* kindName(bool upload) {
    return upload ? "upload" : "review";
}

}  // namespace

PictureEndpoints::PictureEndpoints(PictureConfig config, std::function<Redis&()> redis,
                                   std::function<double()> now, Log log)
    : config_(std::move(config)), redis_(std::move(redis)), now_(std::move(now)),
      log_(std::move(log)) {}

// With the default caps this is 32 MiB + 16 KiB = 33570816 bytes. The limit covers both kinds of
// post, so `post` still checks each kind's own cap.
size_t PictureEndpoints::largestPost() const {
    // The multipart framing around the picture is small; allow it on top of the larger cap.
    return std::max(config_.uploadMaxBytes, config_.reviewMaxBytes) + 16 * 1024;
}

void PictureEndpoints::seedGalleries() {
    if (config_.gallerySeed.empty()) return;
    Redis& r = redis_();
    for (const GalleryKind* k : {&kMopedGallery, &kMessageWall}) {
        // NX lets only the first caller set the flag and get OK, so of several servers starting on
        // one store just one goes on to seed this gallery.
        RedisReply flag = r.command({"SET", std::string("pic:seeded:") + k->folder, "1", "NX"});
        check(flag);
        if (flag.str != "OK") continue;
        RedisCommand push{"RPUSH", listKey(*k)};
        for (int n = 0; n < k->length; ++n) {
            std::ifstream in(config_.gallerySeed / ("galleryseed_" + std::string(k->folder) + "_" +
                                                    std::to_string(n) + ".png"),
                             std::ios::binary);
            // Stops at the first missing number instead of skipping it: with 0, 1 and 3 present,
            // pushing 3 would make it picture 2.
            if (!in) break;
            push.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        // A gallery that took uploads before the first seeding keeps them as they are.
        RedisReply len = r.command({"LLEN", listKey(*k)});
        check(len);
        // The command and its key are already two elements, so a size above 2 means at least one
        // picture was read. RPUSH without a value is an error in Redis.
        if (push.size() > 2 && len.integer == 0) check(r.command(push));
    }
}

std::string PictureEndpoints::clientAddress(const httplib::Request& q) const {
    for (const std::string& proxy : config_.trustedProxies) {
        if (proxy != q.remote_addr) continue;
        // The entry the proxy added is the last one; the ones before it came from the client.
        std::string forwarded = q.get_header_value("X-Forwarded-For");
        size_t comma = forwarded.rfind(',');
        std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
        size_t a = last.find_first_not_of(" \t"), b = last.find_last_not_of(" \t");
        if (a != std::string::npos) return last.substr(a, b - a + 1);
    }
    return q.remote_addr;
}

void PictureEndpoints::post(const httplib::Request& q, httplib::Response& res, Kind kind) {
    const bool upload = kind == Kind::Upload;
    try {
        Redis& r = redis_();
        const double now = now_();
        // A ticket, when sent, must be a live session: it is what the session limit counts.
        std::string session;
        // A post without a ticket is still accepted and is then counted by address alone. The
        // ticket is hashed first because sessions and counters are keyed by its sha-256.
        if (std::string ticket = q.get_header_value("X-Session"); !ticket.empty()) {
            session = backend::sha256Hex(ticket);
            RedisReply s = r.command({"GET", "sess:" + session});
            check(s);
            // The expiry is the last field of the session value, so it starts after the last bar.
            // It is compared with this server's clock, besides Redis dropping the key by itself.
            size_t bar = s.str.rfind('|');
            if (s.isNil() || (bar != std::string::npos && now >= std::atof(s.str.c_str() + bar + 1)))
                throw Refused{401, "no session", "the session has expired"};
        }
        if (!upload && (config_.reviewMailbox.empty() || config_.smtp.host.empty()))
            throw Refused{503, "review mail is off", "the server has no mail settings"};

        // Every post counts, also the ones refused below, so nobody probes past the limit.
        const int window = std::max(1, config_.rateWindowSeconds);
        // Windows are fixed slices of the clock. With a window of 3600 and now at 7300 the slot is
        // 2, which ends at 10800, so the retry time below comes to 3500 seconds.
        const long long slot = static_cast<long long>(std::floor(now / window));
        const std::string suffix = ":" + std::to_string(slot);
        const std::string base = std::string("rate:") + kindName(upload);
        std::vector<RedisCommand> counts;
        auto count = [&](const std::string& key) {
            // INCR creates a missing counter at 1. Each post renews the expiry, but that never
            // stretches a window, because the slot is part of the key and the next window counts
            // under a new one.
            counts.push_back({"INCR", key});
            counts.push_back({"EXPIRE", key, std::to_string(window)});
        };
        count(base + ":a:" + clientAddress(q) + suffix);
        if (!session.empty()) count(base + ":s:" + session + suffix);
        auto replies = r.pipeline(counts);
        for (auto& x : replies) check(x);
        const int perAddress = upload ? config_.uploadsPerAddress : config_.reviewsPerAddress;
        const int perSession = upload ? config_.uploadsPerSession : config_.reviewsPerSession;
        const int retry = std::max(1, static_cast<int>(std::ceil((slot + 1) * window - now)));
        // Each counted key gives two replies, INCR then EXPIRE, so index 0 is the address count
        // and index 2 the session count. The count includes this post: a limit of 60 lets the 60th
        // through and refuses the 61st.
        if (replies[0].integer > perAddress)
            throw Refused{429, "too many pictures", "from this address; try again later", retry};
        if (!session.empty() && replies[2].integer > perSession)
            throw Refused{429, "too many pictures", "from this session; try again later", retry};

        // One part, one PNG within the cap.
        if (!q.is_multipart_form_data() || q.files.size() != 1)
            throw Refused{400, "expected one picture part", ""};
        const std::string& png = q.files.begin()->second.content;
        const size_t cap = upload ? config_.uploadMaxBytes : config_.reviewMaxBytes;
        if (png.size() > cap)
            throw Refused{413, "the picture is too large",
                          "at most " + std::to_string(cap) + " bytes"};
        // `decodePicture` works on an HTTP response, so the uploaded bytes are dressed up as a
        // successful one. No texture afterwards means they did not decode.
        HttpResponse decoded;
        decoded.outcome = HttpOutcome::Ok;
        decoded.body = png;
        decodePicture(decoded);
        if (!decoded.texture) throw Refused{415, "not a PNG picture", decoded.error};

        if (upload) {
            std::string why;
            // The picture itself decides its gallery; the client never names one. `why` carries
            // the reason back to the client when none fits.
            const GalleryKind* gallery = galleryOf(png, cap, &why);
            if (!gallery) throw Refused{415, "no gallery takes this picture", why};
            // The "1" tells EVAL that one key follows; the PNG and the gallery's length after it
            // arrive as ARGV[1] and ARGV[2]. The script trims to that length, so the list never
            // outgrows its gallery.
            check(r.command({"EVAL", kPushPicture, "1", listKey(*gallery), png,
                             std::to_string(gallery->length)}));
            res.set_content(json{{"stored", gallery->folder}}.dump(), "application/json");
            return;
        }
        const std::string id = backend::randomHex(16);
        const std::string mail =
            composeReviewMail(config_.reviewMailbox, png, httpDate(now), id + "@moped-backend");
        // Runs within the request, so the client's answer waits for the mail exchange and a
        // failure can still be reported as 502.
        SmtpResult sent = sendMail(config_.smtp, config_.reviewMailbox, config_.reviewMailbox, mail);
        if (!sent.sent) {
            log_("review mail not sent: " + sent.error);
            throw Refused{502, "the review mail was not sent", sent.error};
        }
        res.set_content(json{{"sent", true}}.dump(), "application/json");
    } catch (const Refused& f) {
        res.status = f.status;
        if (f.retryAfter > 0) res.set_header("Retry-After", std::to_string(f.retryAfter));
        res.set_content(json{{"error", f.error}, {"details", f.details}}.dump(), "application/json");
    } catch (const std::exception&) {
        res.status = 503;
        res.set_content(json{{"error", "backend unavailable"}, {"details", "the store did not answer"}}.dump(),
                        "application/json");
    }
}

void PictureEndpoints::install(httplib::Server& s) {
    s.Post("/upload", [this](const httplib::Request& q, httplib::Response& r) {
        post(q, r, Kind::Upload);
    });
    s.Post("/review", [this](const httplib::Request& q, httplib::Response& r) {
        post(q, r, Kind::Review);
    });
    // The pattern only narrows the paths that get here; `parseGalleryPath` decides which numbers
    // count and sets both the gallery and `n`. It takes the path without its leading slash, which
    // the pattern guarantees is there.
    s.Get(R"(/uploader[45]/uploaded_images/mopokuva[0-9]+\.png)",
          [this](const httplib::Request& q, httplib::Response& res) {
              const GalleryKind* kind = nullptr;
              int n = 0;
              // The same numbers the game asks for: no leading zeros, none past the gallery.
              if (!parseGalleryPath(std::string_view(q.path).substr(1), kind, n)) {
                  res.status = 404;
                  return;
              }
              try {
                  RedisReply got = redis_().command({"LINDEX", listKey(*kind), std::to_string(n)});
                  check(got);
                  // LINDEX gives nil past the end of the list, as when a gallery holds fewer
                  // pictures than its full length.
                  if (got.isNil()) {
                      res.status = 404;
                      return;
                  }
                  // The same address shows another picture after the next upload.
                  res.set_header("Cache-Control", "no-store");
                  res.set_content(got.str, "image/png");
              } catch (const std::exception&) {
                  res.status = 503;
              }
          });
}

}  // namespace services::server
