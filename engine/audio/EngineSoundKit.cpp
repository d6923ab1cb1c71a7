/*
 * Turns the state of an engine into volumes and pitches for a set of looping audio sources. The
 * first lateUpdate builds one source per loop; each lateUpdate then smooths the load, calls
 * mixEngine and copies the results to the sources by index. Disabling stops the loops, and
 * enabling starts them all again from the beginning, which keeps them in step.
 */
#include "engine/audio/EngineSoundKit.h"

#include "engine/assets/fields.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"

namespace engine {

EngineMixSettings EngineSoundKit::settings() const {
    EngineMixSettings s;
    s.loopRpm = loopRpm;
    s.hasOffLoadLoops = !offLoadClips.empty();
    s.minPitch = minPitch;
    s.maxPitch = maxPitch;
    s.offLoadVolume = offLoadVolume;
    s.shiftVolume = shiftVolume;
    return s;
}

void EngineSoundKit::build() {
    // Set before the checks, so a bad setup is logged once and not every frame.
    built_ = true;
    if (onLoadClips.size() != loopRpm.size() ||
        (!offLoadClips.empty() && offLoadClips.size() != loopRpm.size())) {
        log("engine sound on \"", obj().name(), "\": ", loopRpm.size(), " revolutions but ",
            onLoadClips.size(), " on-load and ", offLoadClips.size(),
            " off-load loops; it stays silent");
        // With no revolutions mixEngine returns empty lists, and no sources have been added, so
        // later updates change nothing.
        loopRpm.clear();
        return;
    }
    // Equal neighbours are refused too, because mixEngine fades across the gap between them.
    for (size_t i = 1; i < loopRpm.size(); ++i)
        if (loopRpm[i] <= loopRpm[i - 1]) {
            log("engine sound on \"", obj().name(),
                "\": loop revolutions must rise; it stays silent");
            loopRpm.clear();
            return;
        }
    auto add = [this](const ClipAsset& c) -> Ref<AudioSource> {
        auto* s = obj().addComponent<AudioSource>();
        s->clip = c;
        s->loop = true;
        // Starts at zero so that no loop is heard at full volume before its first mix.
        s->volume = 0;
        s->spatialBlend = spatialBlend;
        s->play();
        return s;
    };
    for (const ClipAsset& c : onLoadClips) on_.push_back(add(c));
    for (const ClipAsset& c : offLoadClips) off_.push_back(add(c));
}

void EngineSoundKit::lateUpdate() {
    if (!built_) build();
    // A released pedal or a gear change aims the heard load at zero. At a loadResponse of 8, a
    // 1/60 s frame moves pull_ by at most 0.133, so going from coasting to full load takes 0.125
    // s.
    float target = gasPedal && !shifting ? mathf::clamp01(load) : 0.0f;
    pull_ = mathf::moveTowards(pull_, target, loadResponse * time().deltaTime);
    mix_ = mixEngine(settings(), EngineMixInput{rpm, speed, pull_, shifting});
    auto apply = [this](std::vector<Ref<AudioSource>>& srcs, const std::vector<float>& vol) {
        for (size_t i = 0; i < srcs.size() && i < vol.size(); ++i) {
            // An empty reference is skipped in place, so the other loops keep their index into the
            // mix.
            if (!srcs[i]) continue;
            srcs[i]->volume = vol[i] * volume;
            srcs[i]->pitch = mix_.pitch[i];
            srcs[i]->spatialBlend = spatialBlend;
        }
    };
    apply(on_, mix_.onLoad);
    apply(off_, mix_.offLoad);
}

// Before build() has run both lists are empty and this does nothing; build() starts the loops
// itself.
void EngineSoundKit::onEnable() {
    for (auto* list : {&on_, &off_})
        for (auto& s : *list)
            if (auto* p = s.get()) p->play();
}

void EngineSoundKit::onDisable() {
    for (auto* list : {&on_, &off_})
        for (auto& s : *list)
            if (auto* p = s.get()) p->stop();
}

REGISTER_COMPONENT(EngineSoundKit) {
    REGISTER_FIELD(loopRpm);
    REGISTER_FIELD(onLoadClips);
    REGISTER_FIELD(offLoadClips);
    REGISTER_FIELD(volume);
    REGISTER_FIELD(spatialBlend);
    REGISTER_FIELD(minPitch);
    REGISTER_FIELD(maxPitch);
    REGISTER_FIELD(offLoadVolume);
    REGISTER_FIELD(shiftVolume);
    REGISTER_FIELD(loadResponse);
    REGISTER_FIELD(rpm);
    REGISTER_FIELD(speed);
    REGISTER_FIELD(load);
    REGISTER_FIELD(gasPedal);
    REGISTER_FIELD(shifting);
    c.method("painaanyt", &EngineSoundKit::painaanyt);
    c.method("eipaina", &EngineSoundKit::eipaina);
}

}  // namespace engine
