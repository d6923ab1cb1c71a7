// A picture a web server sends as the answer to a gallery download.
// seeds: tests/data/render/textures
#include "engine/render/texture.h"
#include "fuzz/fuzz_engine.h"
#include "services/http/Http.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    services::HttpResponse r;
    r.outcome = services::HttpOutcome::Ok;
    r.status = 200;
    r.body.assign(reinterpret_cast<const char*>(data), size);
    services::decodePicture(r);
    if (r.ok() != static_cast<bool>(r.texture)) fuzz::broken("an answer is Ok without a picture");
    if (r.texture && (r.texture->width() > services::kMaxPictureSide ||
                      r.texture->height() > services::kMaxPictureSide))
        fuzz::broken("a picture past the side limit was taken");
    return 0;
}
