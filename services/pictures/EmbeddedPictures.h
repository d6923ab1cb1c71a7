#pragma once
// The galleries and the review mail of the embedded web server (the offline game): uploads to
// the upload address become picture 0 of their gallery in the web folder, the older ones move
// up; a review picture becomes a mail (.eml) in the outbox of the save folder. The gallery
// folders start with the generated pictures of the assets. Each refuses what is no single PNG
// within its size cap, and more than `perRunLimit` posts in a run of the game.
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {
class Clock;
}

namespace services {

class EmbeddedHttp;
class Settings;

struct EmbeddedPicturesConfig {
    std::filesystem::path root;    // the web folder the galleries are read from
    std::filesystem::path outbox;  // review mails
    std::filesystem::path seed;    // assets/textures: galleryseed_<folder>_<N>.png
    std::string uploadPath, reviewPath;  // after the base address; empty: no handler
    std::string mailbox = "review@moped.invalid";
    size_t uploadMaxBytes = 8u << 20, reviewMaxBytes = 32u << 20;
    int perRunLimit = 100;
    bool seedFolders = true;  // false: leave the folders alone until a picture arrives
};

// The part of `url` after `base`, or empty when it is not under it.
std::string pathUnder(const std::string& url, const std::string& base);
// Copies the seed pictures into a gallery folder that does not exist yet.
void seedGalleries(const EmbeddedPicturesConfig& c);
void installEmbeddedPictures(EmbeddedHttp& http, const EmbeddedPicturesConfig& c,
                             const engine::Clock& clock);
// The configuration from the settings (upload.url, review.url, review.mailbox, the caps).
EmbeddedPicturesConfig embeddedPicturesConfig(const Settings& s, const std::string& base,
                                              std::filesystem::path root,
                                              std::filesystem::path saveDir,
                                              std::filesystem::path assetDir);

}  // namespace services
