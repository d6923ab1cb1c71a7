/*
 * Captures the screen with the overlay on and uploads it, either as a garage picture or as a
 * message card. sendnow and sendnowwrite prepare the canvases and lock the button, then start a
 * sequence by name; both sequences run the same upload with another size and flag. upload puts the
 * canvases back once the answer is in, and after a success it has the SendImage on the same object
 * load the matching gallery. The overlay must be on before upload starts, since upload captures
 * whatever the next frame shows.
 */
#include "game/online/gallery/WWWFormImage.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/request.h"
#include "engine/core/scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/menus/menu_click.h"
#include "game/online/gallery/SendImage.h"
#include "services/http/Http.h"
#include "services/hub/Services.h"

namespace game {

void WWWFormImage::start() {
    // An address set in the scene wins over the setting.
    if (screenShotURL.empty())
        screenShotURL = services::Services::of(engine()).settings().text("upload.url");
}

void WWWFormImage::setCanvas(const engine::Ref<engine::GameObject>& o, bool on) const {
    if (!o) throw engine::MissingObject("WWWFormImage: no canvas object");
    if (auto* c = o->getComponent<engine::Canvas>()) c->setEnabled(on);
}

void WWWFormImage::lockButton() {
    if (auto* b = getComponent<engine::Button>()) b->interactable = false;
}

void WWWFormImage::sendnow() {
    menuClick(*this);
    // Checked before anything changes, so a missing overlay stops the press while the button is
    // still usable and the garage UI still visible.
    engine::need(tools.get(), "WWWFormImage: no tools");
    lockButton();
    setCanvas(canvas, false);
    tools->setActive(true);
    setCanvas(tools, true);
    startSequence("UploadPNG");
}

// Besides the overlay, a message card needs child 2 of `tools` and the first child of
// writecameraobj active before the frame is captured. SendImage::lahettikuvanwrite hides the
// latter again after a success.
void WWWFormImage::sendnowwrite() {
    engine::need(tools.get(), "WWWFormImage: no tools");
    if (engine::GameObject* extra = tools->child(2)) extra->setActive(true);
    lockButton();
    setCanvas(canvas, false);
    tools->setActive(true);
    setCanvas(tools, true);
    engine::GameObject& view =
        engine::need(find("writecameraobj").get(), "WWWFormImage: no writecameraobj");
    if (engine::GameObject* card = view.child(0)) card->setActive(true);
    startSequence("UploadPNGwrite");
}

void WWWFormImage::avaakirjotus() {
    menuClick(*this);
    engine::need(find("writemenu").get(), "WWWFormImage: no writemenu").setLocalPosition({0, 0, 0});
}

engine::Sequence WWWFormImage::UploadPNG() {
    return upload(1280, 720, false);
}

engine::Sequence WWWFormImage::UploadPNGwrite() {
    return upload(800, 400, true);
}

// The aspect ratio is not kept: a 1920 x 1080 capture made into 800 x 400 shrinks to 0.42 of its
// width but 0.37 of its height. A null result means a refused size or a failed read-back.
std::shared_ptr<engine::Texture> WWWFormImage::Resize(const engine::Texture& texture2D,
                                                      int targetX, int targetY) {
    if (targetX < 1 || targetY < 1 || targetX > engine::kMaxTextureSide ||
        targetY > engine::kMaxTextureSide)
        return nullptr;
    auto& renderer = engine().system<engine::Renderer>();
    engine::RenderTexture target(targetX, targetY);
    target.name = "resize";
    // blit takes a non-const source, hence the cast.
    renderer.blit(const_cast<engine::Texture&>(texture2D), target);
    auto out = std::make_shared<engine::Texture>();
    if (!renderer.readPixels(target, *out)) return nullptr;
    out->changed();
    return out;
}

engine::Sequence WWWFormImage::upload(int width, int height, bool card) {
    auto& renderer = engine().system<engine::Renderer>();
    renderer.requestFrame();
    co_await engine::waitEndOfFrame();  // the frame with the UI off and the overlay on is drawn

    std::shared_ptr<services::HttpRequest> req;
    {
        // The capture and the encoded bytes live only in this block, so they are gone before the
        // wait for the answer begins.
        std::shared_ptr<engine::Texture> shot = renderer.captureScreen();
        if (!shot) co_return;  // logged by the renderer
        // Capture, scale, encode and post without a wait between, so another upload cannot
        // replace tex2 before this one is encoded.
        tex2 = Resize(*shot, width, height);
        if (!tex2) co_return;
        std::vector<uint8_t> png = encodePng(*tex2);
        services::HttpFilePart part{"myimage", "myimage.png", "image/png",
                                    std::string(png.begin(), png.end())};
        req = services::Services::of(engine()).postPicture(screenShotURL, std::move(part),
                                                           engine::Owner::of(this));
    }
    co_await engine::waitFor(req);  // abandoned with the scene: the request is released

    // The canvases are restored before the answer is checked, so the garage UI returns after a
    // failed upload too.
    setCanvas(canvas, true);
    setCanvas(tools, false);
    if (!req->response().ok()) {
        engine::log("WWWFormImage: the upload failed: ", req->response().error);
        co_return;
    }
    engine::log("Finished Uploading Screenshot");
    tools->setActive(false);
    SendImage& gallery = engine::need(getComponent<SendImage>(), "WWWFormImage: no SendImage");
    if (card)
        gallery.lahettikuvanwrite();
    else
        gallery.lahettikuvan();
}

// "UploadPNG" and "UploadPNGwrite" must stay equal to the strings given to startSequence above.
REGISTER_COMPONENT(WWWFormImage) {
    using W = WWWFormImage;
    REGISTER_FIELD(screenShotURL);
    REGISTER_FIELD(canvas);
    REGISTER_FIELD(tools);
    c.method("sendnow", &W::sendnow);
    c.method("sendnowwrite", &W::sendnowwrite);
    c.method("avaakirjotus", &W::avaakirjotus);
    c.method("UploadPNG", &W::UploadPNG);
    c.method("UploadPNGwrite", &W::UploadPNGwrite);
}

}  // namespace game
