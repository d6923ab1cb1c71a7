#pragma once
// moped-backend's picture side: the two galleries, uploads into them and the review mail.
//
//   GET  /uploader4/uploaded_images/mopokuva<N>.png   (and uploader5): picture N, or 404
//   POST /upload   one multipart part holding one PNG: 1280 x 720 becomes picture 0 of
//                  "uploader4", 800 x 400 picture 0 of "uploader5"; the older ones move up
//   POST /review   one multipart part holding one PNG: mailed on to the review mailbox over SMTP;
//                  the answer comes after the mail server accepted the message
//
// Everything lives in Redis, so any number of server processes serve the same galleries:
// "pic:<gallery>" is a list of PNG blobs, picture 0 first; an upload pushes and trims it in
// one script, so the move-up is atomic whichever process takes the upload. Posts are counted
// per session (when the post carries an "X-Session" ticket, which must be valid) and per
// client address in fixed windows: "rate:<upload|review>:s:<sha-256 of the ticket>:<window>"
// and "rate:<upload|review>:a:<address>:<window>".
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "services/backend/server/Redis.h"
#include "services/backend/server/SmtpSender.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace services::server {

struct PictureConfig {
    size_t uploadMaxBytes = 8u << 20, reviewMaxBytes = 32u << 20;
    int uploadsPerSession = 20, uploadsPerAddress = 60;
    int reviewsPerSession = 3, reviewsPerAddress = 10;
    int rateWindowSeconds = 3600;
    // Peers whose "X-Forwarded-For" names the client (a load balancer); anyone else's header
    // is ignored and the peer itself is the client.
    std::vector<std::string> trustedProxies;
    std::string reviewMailbox;  // the review mail's sender and recipient; empty: review is off
    SmtpConfig smtp;
    // galleryseed_<gallery>_<N>.png pictures a fresh store starts its galleries with; empty:
    // the galleries start empty.
    std::filesystem::path gallerySeed;
};

class PictureEndpoints {
  public:
    using Log = std::function<void(const std::string&)>;
    PictureEndpoints(PictureConfig config, std::function<Redis&()> redis,
                     std::function<double()> now, Log log);
    void install(httplib::Server& s);
    // Fills galleries that were never filled with the seed pictures (once per store).
    void seedGalleries();
    size_t largestPost() const;

  private:
    enum class Kind { Upload, Review };
    void post(const httplib::Request& q, httplib::Response& r, Kind kind);
    std::string clientAddress(const httplib::Request& q) const;

    PictureConfig config_;
    std::function<Redis&()> redis_;
    std::function<double()> now_;
    Log log_;
};

}  // namespace services::server
