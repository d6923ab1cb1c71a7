#pragma once
// Sends a picture of the garage (1280 x 720) or a message card (800 x 400) to the upload
// address: the garage UI canvas goes off and the capture overlay `tools` on, the frame is
// captured at its end, scaled on the graphics side, encoded as PNG and posted as one form
// part. After a success the gallery beside it reloads. The button on this object stays
// non-interactable after an upload starts until the garage is loaded again.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Texture;
}

namespace game {

class WWWFormImage : public engine::Component {
  public:
    std::string screenShotURL;  // empty in the scene: the "upload.url" setting
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::GameObject> tools;
    std::shared_ptr<engine::Texture> tex2;

    void start() override;
    void sendnow();
    void sendnowwrite();
    void avaakirjotus();
    engine::Sequence UploadPNG();
    engine::Sequence UploadPNGwrite();
    // A new targetX x targetY RGBA picture of `texture2D` stretched over it (one copy into a
    // render texture, one read-back); nullptr for a size outside 1 .. 8192.
    std::shared_ptr<engine::Texture> Resize(const engine::Texture& texture2D, int targetX,
                                            int targetY);

  private:
    engine::Sequence upload(int width, int height, bool card);
    void lockButton();
    void setCanvas(const engine::Ref<engine::GameObject>& o, bool on) const;
};

}  // namespace game
