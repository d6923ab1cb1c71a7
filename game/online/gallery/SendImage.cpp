/*
 * Loads gallery pictures into the scene's slots and posts a named picture of the garage for
 * review. An opening method starts a timed load sequence, which starts one download per picture;
 * each download waits for its own request, hands the texture to ScenePictures and points the
 * slot's image at it by name. The review runs tekstiny, jatka, takescreenshot and ScreenshotEncode
 * in that order, swapping `canvas` for `canvas2` while the picture is taken and sent. Sequences
 * are started by their name as text, so those strings must match the names registered at the end.
 */
#include "game/online/gallery/SendImage.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/request.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScenePictures.h"
#include "engine/render/texture.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/common/labels.h"
#include "game/garage/rendercamera.h"
#include "game/menus/menu_click.h"
#include "game/online/gallery/gallery_routines.h"
#include "services/http/Http.h"
#include "services/hub/Services.h"
#include "services/pictures/GalleryRules.h"

namespace game {

namespace {
// Panels are closed by moving them out here and opened by moving them back to the origin; they are
// never deactivated.
constexpr engine::Vec3 kParked{9990, 9990, 0};

// A missing "renderplace" or rendercamera is skipped silently, so a gallery opens without them
// too.
void garageTouch(const engine::Component& c, int on) {
    if (engine::GameObject* place = c.find("renderplace").get())
        if (auto* rc = place->getComponent<rendercamera>()) rc->toimii = on;
}
}  // namespace

// The cases are generated from the same slot list as the fields, so the two cannot drift apart.
// Null means either a k outside 1 .. 20 or a slot left unset, and callers have to check for it.
engine::GameObject* SendImage::slot(int k) const {
    switch (k) {
#define GAME_GALLERY_SLOT_CASE(n) \
    case n:                       \
        return bikeoftheday##n.get();
        GAME_GALLERY_SLOTS(GAME_GALLERY_SLOT_CASE)
#undef GAME_GALLERY_SLOT_CASE
        default:
            return nullptr;
    }
}

// The serial keeps the names of two SendImage components apart: serial 7 and slot 3 give
// "gallery.7.bikeoftheday3". A slot gets the same name on each download.
std::string SendImage::pictureName(int k) const {
    return "gallery." + std::to_string(serial()) + ".bikeoftheday" + std::to_string(k);
}

// A slash is added only where a non-empty base lacks one: "pics" and "pics/" both lead to "pics/"
// before the gallery path. An empty base leaves the path alone.
std::string SendImage::addressOf(const GalleryRoutine& r) const {
    std::string base = services::Services::of(engine()).settings().text("gallery.baseUrl");
    if (!base.empty() && base.back() != '/') base += '/';
    return base + services::galleryPath(*r.gallery, r.picture);
}

// Moves alkupaikka onto the content object of the gallery that onkowrite selects. If either object
// is missing, nothing moves.
void SendImage::start() {
    engine::GameObject* content = find(onkowrite != 0 ? "gallerycontent2" : "gallerycontent").get();
    if (alkupaikka && content) alkupaikka->setPosition(content->position());
}

// --- galleries ---

void SendImage::openWith(const char* load, float parkedY) {
    // Both load sequences begin with a wait, so the menu is placed and its clip started before the
    // first request goes out.
    menuClick(*this);
    startSequence(load);
    garageTouch(*this, 0);
    engine::GameObject& menu = engine::need(gallerymenu.get(), "SendImage: no gallerymenu");
    menu.setLocalPosition({0, parkedY, 0});
    if (auto* a = menu.getComponent<engine::Animation>()) a->play();
}

void SendImage::opengallery() {
    openWith("kuvienlatausta", -9999);
}

void SendImage::opengallerywrite() {
    openWith("kuvienlataustawrite", -9990);
}

// Reloads the moped pictures without touching the menu's position or the garage's touch handling,
// and resets the scroll position.
void SendImage::opengallery2() {
    menuClick(*this);
    startSequence("kuvienlatausta");
    engine::GameObject& view = engine::need(find("Scroll Viewgallery").get(),
                                            "SendImage: no Scroll Viewgallery");
    if (auto* s = view.getComponent<engine::ScrollRect>()) s->setNormalizedPosition({0, 0});
}

void SendImage::lahettikuvan() {
    startSequence("kuvienlatausta");
}

// The card is the one WWWFormImage::sendnowwrite switched on for its capture. It goes off here,
// once the upload has succeeded.
void SendImage::lahettikuvanwrite() {
    startSequence("kuvienlataustawrite");
    engine::GameObject& view = engine::need(find("writecameraobj").get(),
                                            "SendImage: no writecameraobj");
    if (engine::GameObject* card = view.child(0)) card->setActive(false);
}

// Only starts the download and does not wait for it, so several run side by side and a slow one
// does not hold up the next.
void SendImage::startDownload(const GalleryRoutine& r) {
    startSequence(r.name, engine::Arg{addressOf(r)});
}

// Pictures 0 to 4 start after 3 seconds and 5 to 9 after 6, whether or not the first five have
// arrived.
engine::Sequence SendImage::kuvienlatausta() {
    co_await engine::waitSeconds(3);
    for (int n = 0; n < 5; ++n) startDownload(mopedRoutine(n));
    co_await engine::waitSeconds(3);
    for (int n = 5; n < 10; ++n) startDownload(mopedRoutine(n));
}

// Picture 0 starts after 1 second and the other nineteen at 0.3 second steps, so the last starts
// at about 1 + 19 * 0.3 = 6.7 seconds.
engine::Sequence SendImage::kuvienlataustawrite() {
    co_await engine::waitSeconds(1);
    startDownload(wallRoutine(0));
    for (int n = 1; n < 20; ++n) {
        co_await engine::waitSeconds(0.3f);
        startDownload(wallRoutine(n));
    }
}

// The sequence outlives the call that starts it: `url` is taken by value for that reason, while
// `r` must refer to something lasting, such as a row of the static routine table.
engine::Sequence SendImage::download(const GalleryRoutine& r, std::string url) {
    // Abandoning the sequence (the garage unloading) cancels the request: no late answer.
    std::shared_ptr<services::HttpRequest> req =
        services::Services::of(engine()).http().getPicture(url, engine::Owner::of(this));
    co_await engine::waitFor(req);
    const services::HttpResponse& answer = req->response();
    engine::GameObject* target = slot(r.slot);
    if (!answer.ok() || !answer.texture) {
        // An error status, no network, or an answer that is no picture we can show: the slot
        // keeps what it showed.
        engine::log("SendImage: ", r.name, ": ",
                    answer.error.empty() ? std::string("no picture in the answer") : answer.error);
    } else if (target) {
        if (auto* image = target->getComponent<engine::Image>()) {
            const std::string name = pictureName(r.slot);
            scene().system<engine::ScenePictures>().set(name, answer.texture);
            image->sprite.name = name;
        }
    }
    if (!target) {
        engine::log("SendImage: ", r.name, ": no bikeoftheday", r.slot);
        co_return;
    }
    // Reached after a failed download too, so the slot takes its gallery's size even when the
    // picture in it stays the old one.
    if (auto* rect = target->getComponent<engine::RectTransform>()) rect->size = slotSize(*r.gallery);
}

// --- the review mail ---

void SendImage::setCanvas(const engine::Ref<engine::GameObject>& o, bool on) const {
    // An empty reference throws, while an object without a Canvas is left as it is. Only the
    // component is switched; the object stays active.
    if (!o) throw engine::MissingObject("SendImage: no canvas object");
    if (auto* c = o->getComponent<engine::Canvas>()) c->setEnabled(on);
}

void SendImage::tekstiny() {
    menuClick(*this);
    setLabel(engine::need(find("reviewtext").get(), "SendImage: no reviewtext"), "Loading..");
    startSequence("jatka");
}

engine::Sequence SendImage::jatka() {
    // Gives the "Loading.." label a chance to be drawn before the capture and the PNG encoding
    // take up the frame.
    co_await engine::waitSeconds(0.1f);
    takescreenshot();
}

void SendImage::takescreenshot() {
    engine::GameObject& button =
        engine::need(find("sendforreview").get(), "SendImage: no sendforreview");
    // None of this class's methods makes the button interactable again.
    if (auto* b = button.getComponent<engine::Button>()) b->interactable = false;
    startSequence("ScreenshotEncode");
}

engine::Sequence SendImage::ScreenshotEncode() {
    engine::GameObject& status = engine::need(find("reviewtext").get(), "SendImage: no reviewtext");
    setLabel(status, "Loading..");
    setCanvas(canvas, false);
    setCanvas(canvas2, true);
    // setCanvas has just thrown if canvas2 was empty, so it can be dereferenced here.
    engine::GameObject& overlay = *canvas2;
    setLabel(engine::need(overlay.child(0), "SendImage: no name text on canvas2"),
             prefs().getString("myname"));
    auto& renderer = engine().system<engine::Renderer>();
    // The canvas swap and the name text reach the screen only with the next drawn frame, so the
    // capture has to wait for the end of one.
    renderer.requestFrame();
    co_await engine::waitEndOfFrame();

    std::shared_ptr<engine::Texture> shot = renderer.captureScreen();
    if (!shot) co_return;  // logged by the renderer
    services::HttpFilePart part{"image", "image.png", "image/png", {}};
    {
        // The encoded vector ends with this block and the texture is dropped right after it, so
        // neither takes up memory while the request is awaited.
        std::vector<uint8_t> png = encodePng(*shot, engine::PngChannels::Rgb);
        part.bytes.assign(png.begin(), png.end());
    }
    shot.reset();
    const std::string url = services::Services::of(engine()).settings().text("review.url");
    std::shared_ptr<services::HttpRequest> req =
        services::Services::of(engine()).postPicture(url, std::move(part), engine::Owner::of(this));
    co_await engine::waitFor(req);
    if (!req->response().ok()) {
        // "Loading.." stays, the garage UI stays hidden: varanappi or restart bring it back.
        engine::log("SendImage: the review picture was not sent: ", req->response().error);
        co_return;
    }
    setCanvas(canvas, true);
    setCanvas(canvas2, false);
    setLabel(status, "Picture\nsent");
}

// Undoes the canvas swap of ScreenshotEncode, which ends without swapping back when the capture or
// the post fails. After a success the canvases are already in this state.
void SendImage::varanappi() {
    menuClick(*this);
    setCanvas(canvas, true);
    setCanvas(canvas2, false);
}

void SendImage::openconfirmation() {
    menuClick(*this);
    engine::need(confirmationbackground.get(), "SendImage: no confirmationbackground")
        .setLocalPosition({0, 0, 0});
}

// Parks both panels, whichever of them is open.
void SendImage::jatkapiirtoa() {
    menuClick(*this);
    engine::need(responsebackground.get(), "SendImage: no responsebackground")
        .setLocalPosition(kParked);
    engine::need(confirmationbackground.get(), "SendImage: no confirmationbackground")
        .setLocalPosition(kParked);
}

void SendImage::restart() {
    menuClick(*this);
    engine().loadScene(0);
}

REGISTER_COMPONENT(SendImage) {
    using S = SendImage;
    REGISTER_FIELD(gallerymenu);
#define GAME_GALLERY_SLOT_REG(k) c.field("bikeoftheday" #k, &S::bikeoftheday##k);
    GAME_GALLERY_SLOTS(GAME_GALLERY_SLOT_REG)
#undef GAME_GALLERY_SLOT_REG
    REGISTER_FIELD(alkupaikka);
    REGISTER_FIELD(onkowrite);
    REGISTER_FIELD(canvas);
    REGISTER_FIELD(canvas2);
    REGISTER_FIELD(responsebackground);
    REGISTER_FIELD(confirmationbackground);
    c.method("opengallery", &S::opengallery);
    c.method("opengallerywrite", &S::opengallerywrite);
    c.method("opengallery2", &S::opengallery2);
    c.method("lahettikuvan", &S::lahettikuvan);
    c.method("lahettikuvanwrite", &S::lahettikuvanwrite);
    c.method("kuvienlatausta", &S::kuvienlatausta);
    c.method("kuvienlataustawrite", &S::kuvienlataustawrite);
    // Registers one sequence per table row. The lambda may keep a reference to the row because the
    // table is static.
    for (const GalleryRoutine& r : galleryRoutines())
        c.sequence(r.name, [&r](S& self, const engine::Arg& a) {
            // startDownload passes the address as a string; a sequence started by name without one
            // works out the address itself.
            const auto* url = std::get_if<std::string>(&a);
            return self.download(r, url ? *url : self.addressOf(r));
        });
    c.method("tekstiny", &S::tekstiny);
    c.method("jatka", &S::jatka);
    c.method("takescreenshot", &S::takescreenshot);
    c.method("ScreenshotEncode", &S::ScreenshotEncode);
    c.method("varanappi", &S::varanappi);
    c.method("openconfirmation", &S::openconfirmation);
    c.method("jatkapiirtoa", &S::jatkapiirtoa);
    c.method("restart", &S::restart);
}

}  // namespace game
