/*
 * Handles the picture posts of the embedded web server and stores the results as plain files. A
 * post is checked for being one PNG within its cap, then counted against the run's limit, then
 * written: a gallery upload shifts its gallery and becomes picture 0, a review picture becomes a
 * mail file in the outbox. embeddedPicturesConfig() derives the folders, paths and caps, and
 * installEmbeddedPictures() seeds the galleries and registers the handlers, which keep their own
 * copy of that configuration.
 */
#include "services/pictures/EmbeddedPictures.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "services/backend/common/rules.h"
#include "services/http/EmbeddedHttp.h"
#include "services/pictures/GalleryRules.h"
#include "services/pictures/ReviewMail.h"
#include "services/settings/Settings.h"

namespace services {

namespace fs = std::filesystem;

namespace {

HttpResponse answer(int code, std::string body) {
    return EmbeddedHttp::textAnswer(code, std::move(body));
}

// Writes beside the target and renames over it, so a reader never sees half a picture.
bool writeWhole(const fs::path& file, const std::string& bytes) {
    // An error in creating the folder is not looked at here; it shows when the file cannot be
    // opened.
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    fs::path tmp = file;
    tmp += ".part";
    {
        // The inner block closes the stream, and so flushes it, before the rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    fs::rename(tmp, file, ec);
    return !ec;
}

// The one PNG part of a post, or an answer refusing it.
bool onePng(const HttpCall& call, size_t cap, const GalleryKind** kind, HttpResponse& refusal) {
    // Fills refusal only when it returns false. With kind given, the picture must also belong to a
    // gallery, which is stored there; with a null kind a PNG of any shape will do.
    if (!call.file || !call.body.empty()) {
        refusal = answer(400, "expected one picture part");
        return false;
    }
    std::string why;
    // A picture of exactly cap bytes still passes.
    if (call.file->bytes.size() > cap) {
        refusal = answer(413, "the picture is too large");
        return false;
    }
    if (kind) {
        *kind = galleryOf(call.file->bytes, cap, &why);
        if (!*kind) {
            refusal = answer(415, why);
            return false;
        }
    } else if (int w = 0, h = 0; !looksLikePng(call.file->bytes) ||
                                 !pngSize(call.file->bytes, w, h)) {
        refusal = answer(415, "not a PNG picture");
        return false;
    }
    return true;
}

}  // namespace

std::string pathUnder(const std::string& url, const std::string& base) {
    // With base "b/", "b/upload" gives "upload", while "b/" alone gives nothing. The base should
    // end in a slash, or the path would begin with one.
    if (base.empty() || url.size() <= base.size() || url.compare(0, base.size(), base) != 0)
        return {};
    return url.substr(base.size());
}

void seedGalleries(const EmbeddedPicturesConfig& c) {
    for (const GalleryKind* k : {&kMopedGallery, &kMessageWall}) {
        const fs::path folder = c.root / k->folder / "uploaded_images";
        std::error_code ec;
        // An existing folder is left alone even when it is empty, so seeds do not come back at the
        // next start.
        if (fs::exists(folder, ec)) continue;
        fs::create_directories(folder, ec);
        for (int n = 0; n < k->length; ++n) {
            const fs::path from =
                c.seed / ("galleryseed_" + std::string(k->folder) + "_" + std::to_string(n) + ".png");
            // Seeds are numbered from 0 without gaps: with 0, 1 and 3 present, only 0 and 1 are
            // copied.
            if (!fs::is_regular_file(from, ec)) break;
            fs::copy_file(from, c.root / galleryPath(*k, n), fs::copy_options::skip_existing, ec);
        }
    }
}

void installEmbeddedPictures(EmbeddedHttp& http, const EmbeddedPicturesConfig& c,
                             const engine::Clock& clock) {
    if (c.seedFolders) seedGalleries(c);
    // One counter for both handlers, so uploads and reviews use up the same limit. It is shared
    // because the handlers outlive this function.
    auto posts = std::make_shared<int>(0);
    // Counts first, then compares: with a limit of 100 the 100th picture passes and the 101st is
    // refused.
    auto limited = [posts, limit = c.perRunLimit] { return ++*posts > limit; };
    if (!c.uploadPath.empty())
        http.handlePost(c.uploadPath, [c, limited](const HttpCall& call) {
            const GalleryKind* kind = nullptr;
            HttpResponse refusal;
            // Checked before limited(), so a refused post does not use up the limit.
            if (!onePng(call, c.uploadMaxBytes, &kind, refusal)) return refusal;
            if (limited()) return answer(429, "too many pictures in this run");
            // The oldest goes, the others move up one, the new one is picture 0.
            std::error_code ec;
            fs::remove(c.root / galleryPath(*kind, kind->length - 1), ec);
            // From the end downwards, or a picture would land on one not yet moved. With length 3:
            // 2 is removed, 1 becomes 2, 0 becomes 1, and 0 is free for the new one.
            for (int n = kind->length - 2; n >= 0; --n) {
                const fs::path from = c.root / galleryPath(*kind, n);
                if (fs::exists(from, ec)) fs::rename(from, c.root / galleryPath(*kind, n + 1), ec);
            }
            if (!writeWhole(c.root / galleryPath(*kind, 0), call.file->bytes))
                return answer(500, "the picture could not be stored");
            return answer(200, "stored");
        });
    if (!c.reviewPath.empty())
        http.handlePost(c.reviewPath, [c, limited, &clock](const HttpCall& call) {
            HttpResponse refusal;
            if (!onePng(call, c.reviewMaxBytes, nullptr, refusal)) return refusal;
            if (limited()) return answer(429, "too many pictures in this run");
            // The random id names both the file and the message, so each mail gets its own file in
            // the outbox.
            const std::string id = backend::randomHex(16);
            const std::string mail = composeReviewMail(c.mailbox, call.file->bytes,
                                                       httpDate(clock.utcNow()), id + "@moped");
            if (!writeWhole(c.outbox / (id + ".eml"), mail))
                return answer(500, "the mail could not be stored");
            return answer(200, "queued");
        });
}

EmbeddedPicturesConfig embeddedPicturesConfig(const Settings& s, const std::string& base,
                                              fs::path root, fs::path saveDir, fs::path assetDir) {
    EmbeddedPicturesConfig c;
    // Without a save folder or a chosen web folder (tests, tools) nothing is written unasked.
    c.seedFolders = !saveDir.empty() || !s.text("http.embeddedRoot").empty();
    c.root = std::move(root);
    // Without a save folder the outbox is relative to the working directory.
    c.outbox = (saveDir.empty() ? fs::path("outbox") : saveDir / "outbox");
    c.seed = assetDir / "textures";
    // An address outside the embedded base gives an empty path, and then no handler is installed
    // for it.
    c.uploadPath = pathUnder(s.text("upload.url"), base);
    c.reviewPath = pathUnder(s.text("review.url"), base);
    // Otherwise c.mailbox keeps the default from the struct.
    if (plainMailbox(s.text("review.mailbox")))
        c.mailbox = s.text("review.mailbox");
    else
        engine::log("settings: review.mailbox is no plain address; using the default");
    // At least 1, since a negative setting would turn into a huge size_t.
    c.uploadMaxBytes = static_cast<size_t>(std::max(1LL, s.number("upload.maxBytes")));
    c.reviewMaxBytes = static_cast<size_t>(std::max(1LL, s.number("review.maxBytes")));
    return c;
}

}  // namespace services
