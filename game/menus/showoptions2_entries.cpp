// The garage's name, status and message entries and the four buttons that nudge the moped on
// the stand. Lengths count UTF-16 code units, as the entry fields do: a character outside the
// basic plane counts 2.
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/InputField.h"
#include "game/common/labels.h"
#include "game/menus/showoptions2.h"
#include "game/modes/levelcalculator.h"
#include "game/online/gallery/WWWFormImage.h"

namespace game {

namespace {

constexpr engine::Vec3 kParked{9990, 9990, 0};

size_t utf16Units(std::string_view utf8) {
    size_t units = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte
        units += c >= 0xF0 ? 2 : 1;        // four-byte sequences are surrogate pairs
    }
    return units;
}

}  // namespace

void showoptions2::vaihanimi() {
    click();
    const std::string t =
        engine::need(named("InputFieldname").getComponent<engine::InputField>(),
                     "\"InputFieldname\" has no input field")
            .text();
    if (utf16Units(t) < 2) return;
    park("namemenu", kParked);
    prefs().setString("myname", t);
    setLabel(named("nametext"), t);
}

void showoptions2::tallennastatusmessage() {
    click();
    auto& field = engine::need(named("InputFieldstatus").getComponent<engine::InputField>(),
                               "\"InputFieldstatus\" has no input field");
    prefs().setString("statusmessage", field.text());
    field.setText("");
}

void showoptions2::kirjotaviesti() {
    click();
    const std::string m = engine::need(named("inputwrite").getComponent<engine::InputField>(),
                                       "\"inputwrite\" has no input field")
                              .text();
    if (utf16Units(m) < 2) return;
    park("writemenu", kParked);
    setLabel(engine::need(kirjotusviesti.get(), "no kirjotusviesti"), prefs().getString("myname"));
    setLabel(engine::need(kirjotusviesti2.get(), "no kirjotusviesti2"), m);
    const int level = engine::need(named("levelcalculator").getComponent<levelcalculator>(),
                                   "\"levelcalculator\" has no level calculator")
                          .mylevel;
    setLabel(engine::need(levelnum2.get(), "no levelnum2"), std::to_string(level));
    engine::need(named("sendimage2").getComponent<WWWFormImage>(),
                 "\"sendimage2\" has no picture uploader")
        .sendnowwrite();
}

// The nudges make no click; without a moped on the stand they do nothing.
namespace {
void nudge(const showoptions2& self, engine::Vec3 by) {
    if (engine::GameObject* m = self.find("mopo1").get())
        m->setLocalPosition(m->localPosition() + by);
}
}  // namespace

void showoptions2::liikutaoik() {
    nudge(*this, {0.1f, 0, 0});
}
void showoptions2::liikutaylos() {
    nudge(*this, {0, 0.2f, 0});
}
void showoptions2::liikutaalas() {
    nudge(*this, {0, -0.2f, 0});
}
void showoptions2::liikutavas() {
    nudge(*this, {-0.1f, 0, 0});
}

}  // namespace game
