#pragma once
// The garage's picture galleries and the review mail. The moped gallery (ten garage pictures)
// and the message wall (twenty message cards) are fetched anew each time one opens and after
// the player's own upload: picture N from a fixed address under the gallery base address into
// slot bikeoftheday<N+1>, in timed waves. The review mail takes a picture of the garage at
// screen size with the player's name over it and posts it to the review address, whose server
// mails it. Sits beside the WWWFormImage that uploads pictures.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

struct GalleryRoutine;

#define GAME_GALLERY_SLOTS(X)                                                              \
    X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16) \
        X(17) X(18) X(19) X(20)

class SendImage : public engine::Component {
  public:
    engine::Ref<engine::GameObject> gallerymenu;
#define GAME_GALLERY_SLOT_FIELD(k) engine::Ref<engine::GameObject> bikeoftheday##k;
    GAME_GALLERY_SLOTS(GAME_GALLERY_SLOT_FIELD)
#undef GAME_GALLERY_SLOT_FIELD
    engine::Ref<engine::GameObject> alkupaikka;
    int onkowrite = 0;
    engine::Ref<engine::GameObject> canvas, canvas2;
    engine::Ref<engine::GameObject> responsebackground, confirmationbackground;

    void start() override;

    // Galleries.
    void opengallery();
    void opengallerywrite();
    void opengallery2();
    void lahettikuvan();
    void lahettikuvanwrite();
    engine::Sequence kuvienlatausta();
    engine::Sequence kuvienlataustawrite();
    // One download routine: fetches `url` into the routine's slot.
    engine::Sequence download(const GalleryRoutine& r, std::string url);

    // The review mail and its panels.
    void tekstiny();
    engine::Sequence jatka();
    void takescreenshot();
    engine::Sequence ScreenshotEncode();
    void varanappi();
    void openconfirmation();
    void jatkapiirtoa();
    void restart();

    // The slot object bikeoftheday<k> (1 .. 20), or null.
    engine::GameObject* slot(int k) const;
    // The name a slot's downloaded picture is held under by the scene.
    std::string pictureName(int k) const;
    // The address of picture N of a routine's gallery.
    std::string addressOf(const GalleryRoutine& r) const;

  private:
    // Starts a load sequence and brings `gallerymenu` up from below (its clip).
    void openWith(const char* load, float parkedY);
    void startDownload(const GalleryRoutine& r);
    void setCanvas(const engine::Ref<engine::GameObject>& o, bool on) const;
};

}  // namespace game
