/*
 * Builds the table of sound clips: each entry pairs a name, a use and a loop flag with a stored
 * function that draws the samples when it is called. Nothing is synthesised while the table is
 * built. The drawing helpers work in seconds, mix tones, pings and noise into a new buffer, filter
 * it where needed and return it by value. Randomness comes from a seed hashed from the clip's
 * name, so a clip keeps its sound when others are added or moved. Within a recipe the order of
 * random draws is part of the sound, so reordering them changes the clip.
 */
#include "tools/clipgen/clips.h"

#include <cmath>

namespace clipgen {

namespace {

// Hashes the name byte by byte, with the product wrapping at 64 bits. Renaming a clip therefore
// changes its noise.
uint64_t seedOf(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    // The cast keeps bytes above 127 positive, so the seed doesn't depend on whether char is
    // signed.
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

// Turns a fixed value into a function of time, as tone() expects for both pitch and level.
auto constant(float v) {
    return [v](float) { return v; };
}

// A bright two-note pickup chime.
Buf coin() {
    Buf b(0.35f);
    tone(
        b, 0.0f, 0.08f, constant(988),
        [](float t) { return 0.6f * adsr(t, 0.08f, 0.002f, 0.02f, 0.8f, 0.01f); }, 1);
    // Starts 10 ms before the first note has ended, so the two overlap, and runs exactly to the
    // buffer's end: 0.07 + 0.28 = 0.35 s.
    tone(
        b, 0.07f, 0.28f, constant(1319), [](float t) { return 0.6f * decay(t, 9); }, 1);
    return b;
}

Buf click(float freq, float len, uint64_t seed) {
    Buf b(len);
    Noise n(seed);
    // At rate 90 the ping rings for 7 / 90 = 0.078 s; whatever passes the end of a short buffer is
    // dropped, by then almost silent.
    ping(b, 0, freq, 90, 0.7f);
    noise(
        b, n, 0, 0.01f, [](float t) { return decay(t, 400); }, 6000, 500);
    return b;
}

// A mechanical knock: a low thud, a ringing part a moment later and a click of noise.
struct Strike {
    // rate is the decay per second: at 25 the knock falls to about 37% in 1 / 25 = 40 ms.
    float freq, rate, amp;
};
Buf clunk(float len, Strike thud, Strike ring, float ringAt, uint64_t seed) {
    Buf b(len);
    Noise n(seed);
    ping(b, 0, thud.freq, thud.rate, thud.amp);
    ping(b, ringAt, ring.freq, ring.rate, ring.amp);
    noise(
        b, n, 0, 0.025f, [](float t) { return 0.35f * decay(t, 170); }, 3500, 400);
    return b;
}

Buf fanfare(const std::vector<int>& notes, float step, uint64_t seed) {
    // The extra 0.6 s is the held last note. Four notes at a step of 0.14 s give 1.16 s: the last
    // starts at 0.42 s and lasts 0.74 s, ending with the buffer.
    float len = step * static_cast<float>(notes.size()) + 0.6f;
    Buf b(len);
    for (size_t i = 0; i < notes.size(); ++i) {
        bool last = i + 1 == notes.size();
        float dur = last ? 0.6f + step : step * 0.95f;
        float f = noteHz(notes[i]);
        // Only the held note gets vibrato, 0.6% either way at 5.5 Hz.
        auto vib = [f, last](float t) {
            return f * (1.0f + (last ? 0.006f * std::sin(kTau * 5.5f * t) : 0));
        };
        // A note shorter than the 0.15 s release is faded from its first sample. At a step of 0.14
        // s a note lasts 0.133 s, so 0.05 s in, the release factor is already 0.083 / 0.15 = 0.55.
        auto env = [dur](float t) { return 0.35f * adsr(t, dur, 0.02f, 0.08f, 0.7f, 0.15f); };
        tone(b, step * static_cast<float>(i), dur, vib, env, 2);
        tone(
            b, step * static_cast<float>(i), dur, [f](float) { return f * 2.0f; },
            [env](float t) { return env(t) * 0.3f; }, 1);
    }
    Noise n(seed);
    noise(
        b, n, 0, 0.05f, [](float t) { return 0.2f * decay(t, 60); }, 4000, 200);
    // Filtering comes last so that it softens the saw notes and the opening noise together.
    lowpass(b, 5000);
    return b;
}

Buf bang(float len, float body, uint64_t seed) {
    Buf b(len);
    Noise n(seed);
    // A 4 ms ramp avoids a hard edge at the start. The rate 6 / len scales the decay to the clip,
    // so it ends at exp(-6), about 0.25%, whatever its length.
    noise(
        b, n, 0, len,
        [len](float t) { return (t < 0.004f ? t / 0.004f : 1.0f) * decay(t, 6.0f / len); }, 2500,
        30);
    // The pitch sinks by half of body per second: 60 Hz falls to 33 Hz over 0.9 s. It would reach
    // zero at 2 s, so len should stay below that.
    tone(
        b, 0, len, [body](float t) { return body * (1.0f - 0.5f * t); },
        [](float t) { return 0.8f * decay(t, 9); });
    return b;
}

Buf scrape(float len, float centre, float jitter, uint64_t seed) {
    Buf b(len);
    // The second generator drives only the loudness steps, which leaves the hiss sequence
    // independent of them.
    Noise n(seed), j(seed + 7);
    // Holds the current loudness between samples. The lambda below changes it, which works because
    // noise() calls it once per sample in time order.
    float g = 0;
    noise(
        b, n, 0, len,
        [&](float t) {
            // Picks a new level about every 10 ms (220 / 22050 s), starting with the first sample.
            // With jitter 0.6 it lies between 0.5 and 1.1.
            if (static_cast<int>(t * kRate) % 220 == 0) g = 0.5f + jitter * j.uniform();
            return g * adsr(t, len, 0.02f, 0.1f, 0.8f, 0.15f);
        },
        0, 0);
    bandpass(b, centre, 3.0f);
    return b;
}

// A voiced cry: harmonics of a pitch contour through two formants.
Buf voice(float len, const std::function<float(float)>& pitch, float f1, float f2, float breath,
          uint64_t seed) {
    Buf b(len);
    auto env = [len](float t) { return adsr(t, len, 0.04f, 0.1f, 0.8f, 0.2f); };
    tone(b, 0, len, pitch, env, 2);
    Noise n(seed);
    noise(
        b, n, 0, len, [&](float t) { return breath * env(t); }, 5000, 800);
    // bandpass() overwrites its buffer, so each formant needs its own copy; b stays unfiltered for
    // the small dry share in the mix.
    Buf a = b, c = b;
    bandpass(a, f1, 4);
    bandpass(c, f2, 5);
    Buf out(len);
    for (size_t i = 0; i < out.size(); ++i) out.s[i] = a.s[i] + 0.7f * c.s[i] + 0.05f * b.s[i];
    return out;
}

// One engine loop: each firing strikes the exhaust's resonances; a pulling engine rasps, a
// coasting one burbles. The loop holds a whole number of firings, so it repeats seamlessly.
Buf engineLoop(float rpm, bool onLoad, uint64_t seed) {
    // One firing per revolution: 7000 rpm gives 116.7 firings a second. rpm must be above zero,
    // since the length and the period divide by this.
    float fire = rpm / 60.0f;
    // About half a second of firings, but at least four. 7000 rpm gives 58 firings of 189 samples
    // each, a loop of 10962 samples.
    int cycles = std::max(4, static_cast<int>(std::lround(fire * 0.5f)));
    long len = std::lround(cycles * kRate / fire);
    Buf b(static_cast<float>(len) / kRate, true);
    Noise n(seed);
    float res1 = onLoad ? 180.0f : 140.0f, res2 = onLoad ? 900.0f : 600.0f;
    for (int c = 0; c < cycles; ++c) {
        // Spaces the firings over the rounded sample length rather than by 1 / fire, so the gap
        // across the seam equals the others.
        float at = static_cast<float>(c) * static_cast<float>(len) / cycles / kRate;
        float strength = onLoad ? 0.85f + 0.15f * n.uniform() : 0.4f + 0.6f * n.uniform();
        // The test is drawn only when coasting, so a coasting firing uses three random numbers and
        // a pulling one two. About one coasting firing in eight drops to a fifth of its strength.
        if (!onLoad && n.uniform() < 0.12f) strength *= 0.2f;  // a missed firing
        // Damping grows with speed, 65 at 1000 rpm and 290 at 10000, so the rings die faster as
        // the firings crowd together.
        float damp = 40.0f + fire * 1.5f;
        ping(b, at, res1 * (0.97f + 0.06f * n.uniform()), damp, strength);
        ping(b, at, res2, damp * 2.5f, strength * (onLoad ? 0.5f : 0.25f));
        ping(b, at, fire * 2.0f, damp * 0.5f, strength * 0.6f);
    }
    Noise r(seed + 3);
    float period = 1.0f / fire;
    noise(
        b, r, 0, b.seconds(),
        [&](float t) {
            // Position within the current firing period, from 0 to 1. The rasp thus restarts with
            // each firing and fades to exp(-6) before the next.
            float ph = std::fmod(t, period) / period;
            return (onLoad ? 0.25f : 0.08f) * decay(ph, 6);
        },
        onLoad ? 3500.0f : 1800.0f, 300);
    lowpass(b, onLoad ? 4500.0f : 2500.0f);
    return b;
}

// The level swings between 0.4 and 0.8. For it to meet itself at the seam, wobble times len must
// be whole, as with 3 Hz or 9 Hz over one second.
Buf loopedNoise(float len, float lp, float hp, float wobble, uint64_t seed) {
    Buf b(len, true);
    Noise n(seed);
    noise(
        b, n, 0, len, [&](float t) { return 0.6f + 0.2f * std::sin(kTau * wobble * t); }, lp, hp);
    return b;
}

Buf squeal(float len, float f, bool loop, uint64_t seed) {
    Buf b(len, loop);
    // Whole cycles of the wobble and the tone so a looped squeal has no seam.
    float wob = std::round(7.0f * len) / len;
    // For 1.3 s, 7 Hz becomes round(9.1) / 1.3 = 6.92 Hz. The wobble averages out over whole
    // cycles, so the tone's phase also returns to its start.
    float base = std::round(f * len) / len;
    // A looped squeal holds a steady level, because a fade would leave a dip at every repeat.
    tone(
        b, 0, len, [&](float t) { return base + 25.0f * std::sin(kTau * wob * t); },
        [&](float t) { return loop ? 0.4f : 0.4f * adsr(t, len, 0.05f, 0.1f, 0.9f, 0.3f); }, 3);
    // Base and wobble depth are both doubled, which keeps this voice exactly an octave above the
    // first while the pitch moves.
    tone(
        b, 0, len, [&](float t) { return 2 * base + 50.0f * std::sin(kTau * wob * t); },
        [&](float t) { return loop ? 0.15f : 0.15f * adsr(t, len, 0.05f, 0.1f, 0.9f, 0.3f); });
    Noise n(seed);
    noise(
        b, n, 0, len,
        [&](float t) { return loop ? 0.2f : 0.2f * adsr(t, len, 0.05f, 0.1f, 0.9f, 0.3f); }, 4000,
        1500);
    return b;
}

// A short four-bar tune; whole bars, so the track loops.
Buf tune(const std::vector<int>& melody, const std::vector<int>& bass, int drums, float bpm,
         uint64_t seed) {
    // The track is always 16 beats: at 128 bpm a beat is 0.469 s and the loop 7.5 s.
    float beat = 60.0f / bpm;
    float eighth = beat / 2;
    float len = 16 * beat;
    Buf b(len, true);
    for (size_t i = 0; i < 32; ++i) {
        // Melody entries are eighths and bass entries beats; the modulo repeats a shorter list, so
        // 16 melody notes play twice. Zero is a rest. Neither list may be empty, as its size is
        // the divisor.
        int m = melody[i % melody.size()];
        if (m > 0) {
            float f = noteHz(m);
            tone(
                b, eighth * static_cast<float>(i), eighth * 0.9f, constant(f),
                [&](float t) { return 0.22f * adsr(t, eighth * 0.9f, 0.005f, 0.05f, 0.6f, 0.04f); },
                1);
        }
    }
    for (size_t i = 0; i < 16; ++i) {
        int m = bass[i % bass.size()];
        if (m > 0)
            tone(
                b, beat * static_cast<float>(i), beat * 0.8f, constant(noteHz(m)),
                [&](float t) { return 0.3f * adsr(t, beat * 0.8f, 0.005f, 0.1f, 0.7f, 0.05f); }, 3);
    }
    Noise n(seed);
    for (int i = 0; i < 16; ++i) {
        float at = beat * static_cast<float>(i);
        // drums sets how busy the beat is: 0 gives kicks on even beats and noise bursts on odd
        // ones, 1 adds the short high-passed ticks on eighths, and 2 also puts a kick on every
        // beat.
        if (i % 2 == 0 || drums > 1) ping(b, at, 55, 18, 0.5f);  // kick
        if (i % 2 == 1)
            noise(
                b, n, at, 0.12f, [](float t) { return 0.25f * decay(t, 30); }, 6000, 1200);
        for (int h = 0; h < 2 && drums > 0; ++h)
            noise(
                b, n, at + h * eighth, 0.03f, [](float t) { return 0.08f * decay(t, 120); }, 0,
                6000);
    }
    return b;
}

}  // namespace

std::vector<ClipDef> allClips() {
    std::vector<ClipDef> c;
    auto add = [&c](std::string name, std::string use, bool loop, std::function<Buf(uint64_t)> f) {
        uint64_t seed = seedOf(name);
        // The closure owns copies of f and seed, since it runs after add() has returned. With the
        // seed fixed, drawing a clip twice gives the same samples.
        c.push_back({name, std::move(use), loop, [f, seed] { return f(seed); }});
    };

    // --- the shared effect players ---
    add("buttonpush", "button click", false, [](uint64_t s) { return click(1800, 0.07f, s); });
    add("coin", "coins", false, [](uint64_t) { return coin(); });
    add("cash", "purchase", false, [](uint64_t s) {
        Buf b(0.7f);
        Noise n(s);
        noise(
            b, n, 0, 0.08f, [](float t) { return 0.5f * decay(t, 50); }, 5000, 800);
        // Three pings struck together form a chord; their sum may grow large, because finish()
        // rescales the clip later.
        for (float f : {2093.0f, 2637.0f, 3136.0f}) ping(b, 0.06f, f, 6, 0.25f);
        ping(b, 0.0f, 400, 40, 0.4f);
        return b;
    });
    add("moottoriminus", "garage part choice", false, [](uint64_t s) {
        return clunk(0.25f, {120, 25, 0.8f}, {900, 60, 0.3f}, 0.02f, s);
    });
    add("rengasalas", "tyre choice", false, [](uint64_t) {
        Buf b(0.4f);
        // The pitch climbs from 600 to 920 Hz over the clip, with a 30 Hz wobble on top.
        tone(
            b, 0, 0.4f, [](float t) { return 600 + 800 * t + 30 * std::sin(kTau * 30 * t); },
            [](float t) { return 0.5f * adsr(t, 0.4f, 0.02f, 0.1f, 0.6f, 0.1f); }, 3);
        return b;
    });
    add("blowoff", "turbo blow-off", false, [](uint64_t s) {
        Buf b(0.6f);
        Noise n(s);
        noise(
            b, n, 0, 0.6f, [](float t) { return 0.7f * (t < 0.01f ? t / 0.01f : decay(t, 5)); },
            7000, 1500);
        return b;
    });
    add("record", "record fanfare", false, [](uint64_t s) {
        return fanfare({60, 64, 67, 72}, 0.14f, s);
    });
    add("record2", "record fanfare", false, [](uint64_t s) {
        return fanfare({62, 66, 69, 74, 78}, 0.12f, s);
    });
    add("record3", "record fanfare", false, [](uint64_t s) {
        return fanfare({65, 69, 72, 77, 72, 77}, 0.11f, s);
    });
    add("record4", "record fanfare", false, [](uint64_t s) {
        return fanfare({67, 67, 67, 71, 74, 79}, 0.13f, s);
    });
    add("licenceplate", "number plate on the road", false,
        [](uint64_t s) { return scrape(0.8f, 2600, 0.6f, s); });
    add("licenceplate2", "number plate on the road", false,
        [](uint64_t s) { return scrape(0.6f, 3200, 0.8f, s); });
    add("explosion", "engine blow-up and backfire", false,
        [](uint64_t s) { return bang(0.9f, 60, s); });
    add("explosion2", "backfire", false, [](uint64_t s) { return bang(0.45f, 90, s); });
    add("tail", "tail scrape", false, [](uint64_t s) { return scrape(0.7f, 900, 0.7f, s); });
    add("spray", "spray paint", false, [](uint64_t s) {
        Buf b(0.8f);
        Noise n(s);
        ping(b, 0, 2400, 50, 0.3f);
        ping(b, 0.08f, 2600, 50, 0.3f);
        noise(
            b, n, 0.15f, 0.65f,
            [](float t) { return 0.5f * adsr(t, 0.65f, 0.03f, 0.1f, 0.8f, 0.1f); }, 9000, 3000);
        return b;
    });
    add("kissa1", "cat", false, [](uint64_t s) {
        // The sine covers just under half a cycle in 0.6 s, so the pitch rises from 520 to 900 Hz
        // at 0.31 s and falls back to about 570.
        return voice(
            0.6f, [](float t) { return 520 + 380 * std::sin(kTau * 0.8f * t); }, 900, 2400, 0.05f,
            s);
    });
    add("kissa2", "cat", false, [](uint64_t s) {
        return voice(
            0.75f, [](float t) { return 650 + 250 * std::sin(kTau * 0.6f * t) - 150 * t; }, 1000,
            2800, 0.08f, s);
    });
    add("possu1", "pig", false, [](uint64_t s) {
        return voice(
            0.35f, [](float t) { return 180 - 60 * t; }, 500, 1400, 0.4f, s);
    });
    add("possu2", "pig", false, [](uint64_t s) {
        Buf b(0.6f);
        b.addBuf(voice(
                     0.2f, [](float t) { return 160 - 50 * t; }, 450, 1300, 0.4f, s),
                 0);
        // The second grunt starts 0.05 s after the first ends; s + 1 gives it different breath
        // noise.
        b.addBuf(voice(
                     0.3f, [](float t) { return 200 - 80 * t; }, 520, 1500, 0.4f, s + 1),
                 0.25f);
        return b;
    });
    add("kamera", "camera shutter", false, [](uint64_t s) {
        Buf b(0.3f);
        b.addBuf(click(3000, 0.05f, s), 0);
        b.addBuf(click(2200, 0.05f, s + 1), 0.12f);
        return b;
    });
    add("scream", "scream", false, [](uint64_t s) {
        return voice(
            1.0f,
            [](float t) {
                return 750 + 200 * std::sin(kTau * 1.2f * t) + 20 * std::sin(kTau * 7 * t);
            },
            1100, 2700, 0.3f, s);
    });
    add("aika", "time", false, [](uint64_t) {
        Buf b(0.5f);
        tone(
            b, 0, 0.12f, constant(880),
            [](float t) { return 0.5f * adsr(t, 0.12f, 0.005f, 0.02f, 0.8f, 0.02f); }, 1);
        tone(
            b, 0.2f, 0.25f, constant(1760), [](float t) { return 0.5f * decay(t, 10); }, 1);
        return b;
    });
    add("carhorn", "horn", false, [](uint64_t) {
        Buf b(0.6f);
        for (float f : {400.0f, 505.0f})
            tone(
                b, 0, 0.6f, constant(f),
                [](float t) { return 0.4f * adsr(t, 0.6f, 0.01f, 0.05f, 0.9f, 0.05f); }, 1);
        lowpass(b, 3000);
        return b;
    });
    add("stomppii", "results star", false, [](uint64_t s) {
        Buf b(0.3f);
        Noise n(s);
        ping(b, 0, 70, 20, 0.9f);
        noise(
            b, n, 0, 0.05f, [](float t) { return 0.4f * decay(t, 80); }, 1500, 0);
        ping(b, 0.01f, 1568, 15, 0.2f);
        return b;
    });
    add("shootingstar", "praise star", false, [](uint64_t s) {
        Buf b(0.5f);
        Noise n(s);
        tone(
            b, 0, 0.5f, [](float t) { return 1200 + 3600 * t; },
            [](float t) { return 0.3f * adsr(t, 0.5f, 0.01f, 0.1f, 0.6f, 0.2f); });
        for (int i = 0; i < 6; ++i) ping(b, 0.06f * i, 2500 + 400 * i, 25, 0.15f);
        return b;
    });
    add("fire", "flame", false, [](uint64_t s) {
        Buf b(0.8f);
        Noise n(s);
        noise(
            b, n, 0, 0.8f, [](float t) { return 0.7f * adsr(t, 0.8f, 0.1f, 0.2f, 0.6f, 0.3f); },
            900, 60);
        return b;
    });

    // --- the moped ---
    for (int rpm : {1000, 2500, 4500, 7000, 10000}) {
        std::string r = std::to_string(rpm);
        add("engine_on_" + r, "engine-sound kit loop, pulling, " + r + " rpm", true,
            [rpm](uint64_t s) { return engineLoop(static_cast<float>(rpm), true, s); });
        add("engine_off_" + r, "engine-sound kit loop, coasting, " + r + " rpm", true,
            [rpm](uint64_t s) { return engineLoop(static_cast<float>(rpm), false, s); });
    }
    add("engine_idle", "stock engine loop, idle", true,
        [](uint64_t s) { return engineLoop(700, false, s); });
    add("engine_low", "stock engine loop, low revolutions", true,
        [](uint64_t s) { return engineLoop(2000, true, s); });
    add("engine_high", "stock engine loop, high revolutions", true,
        [](uint64_t s) { return engineLoop(6000, true, s); });
    add("revjatkuu", "revving on", false, [](uint64_t s) {
        Buf b(0.8f);
        Buf l = engineLoop(5000, true, s);
        // The engine loop lasts about 0.5 s, so the modulo repeats it to fill 0.8 s.
        for (size_t i = 0; i < b.size(); ++i)
            b.s[i] = l.s[i % l.size()] * adsr(i / float(kRate), 0.8f, 0.05f, 0.1f, 0.9f, 0.2f);
        return b;
    });
    add("revloppuu", "revs dying away", false, [](uint64_t s) {
        Buf b(0.8f);
        Buf l = engineLoop(3000, false, s);
        for (size_t i = 0; i < b.size(); ++i)
            b.s[i] = l.s[i % l.size()] * decay(i / float(kRate), 4);
        return b;
    });
    add("switchgear", "gear change", false, [](uint64_t s) {
        return clunk(0.15f, {220, 40, 0.6f}, {1400, 70, 0.3f}, 0.03f, s);
    });
    add("lowcrash", "moped hitting something", false, [](uint64_t s) {
        Buf b = bang(0.7f, 80, s);
        for (float f : {523.0f, 1187.0f, 1873.0f, 2711.0f}) ping(b, 0.005f, f, 8, 0.12f);
        return b;
    });
    add("crash", "rider falling", false, [](uint64_t s) {
        Buf b(0.8f);
        Noise n(s);
        ping(b, 0, 90, 15, 0.8f);
        noise(
            b, n, 0, 0.8f, [](float t) { return 0.4f * decay(t, 5); }, 1200, 100);
        ping(b, 0.25f, 110, 20, 0.4f);
        return b;
    });
    add("nitro", "nitro hiss", true,
        [](uint64_t s) { return loopedNoise(1.0f, 8000, 1200, 3, s); });
    add("brake_street", "braking skid on asphalt", true,
        [](uint64_t s) { return squeal(1.0f, 1100, true, s); });
    add("brake_dirt", "braking skid on gravel and grass", true,
        [](uint64_t s) { return loopedNoise(1.0f, 1500, 150, 9, s); });
    add("squel1", "brake squeal", false, [](uint64_t s) { return squeal(1.0f, 950, false, s); });
    add("squel2", "brake squeal at high speed", false,
        [](uint64_t s) { return squeal(1.3f, 1300, false, s); });

    // --- the world ---
    add("huuto0", "pedestrian scream", false, [](uint64_t s) {
        return voice(
            0.9f, [](float t) { return 900 - 300 * t + 30 * std::sin(kTau * 6 * t); }, 1000, 2600,
            0.35f, s);
    });
    add("huuto1", "pedestrian scream", false, [](uint64_t s) {
        return voice(
            0.7f, [](float t) { return 500 + 400 * t; }, 800, 2200, 0.3f, s);
    });
    add("fastpass", "moped passing by", false, [](uint64_t s) {
        Buf b(1.5f);
        Buf l = engineLoop(7000, true, s);
        // Read position in the engine loop, kept as a double because it advances by fractions of a
        // sample.
        double pos = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            float t = i / float(kRate);
            // Loudness peaks at 0.6 s, from 0.19 at the start down to 0.09 at the end.
            float closeness = 1.0f / (1.0f + 12.0f * (t - 0.6f) * (t - 0.6f));
            // The reading speed shifts the pitch: the 7000 rpm loop sounds like 7840 rpm coming
            // and 6300 going.
            pos += t < 0.6f ? 1.12 : 0.9;  // higher coming, lower going
            b.s[i] = l.s[static_cast<size_t>(pos) % l.size()] * closeness;
        }
        return b;
    });
    add("siren", "police siren", true, [](uint64_t) {
        Buf b(2.0f, true);
        // One second at 700 Hz and one at 950 Hz make 1650 whole cycles, so the wave meets itself
        // at the seam.
        tone(
            b, 0, 2.0f, [](float t) { return t < 1.0f ? 700.0f : 950.0f; }, constant(0.4f), 1);
        lowpass(b, 3500);
        return b;
    });
    add("hint", "hidden item nearby", true, [](uint64_t s) {
        Buf b(1.5f, true);
        Noise n(s);
        // The expression (i * 5) % 4 runs 0, 1, 2, 3, 0, 1, giving 1800, 2100, 2400, 2700, 1800
        // and 2100 Hz. The last ping outlasts the buffer and wraps into its start.
        for (int i = 0; i < 6; ++i)
            ping(b, 0.25f * i, 1800 + 300 * static_cast<float>((i * 5) % 4), 8, 0.3f);
        return b;
    });
    add("pickup_fade", "pickup about to vanish", false, [](uint64_t) {
        Buf b(0.6f);
        // Steps down three semitones each time, from note 84 to 75, about 1047 to 622 Hz.
        for (int i = 0; i < 4; ++i) ping(b, 0.12f * i, noteHz(84 - 3 * i), 10, 0.3f);
        return b;
    });

    // --- music (three tracks the music player rotates through) ---
    add("musa1", "music track", true, [](uint64_t s) {
        return tune({72, 0, 76, 79, 77, 76, 74, 0, 72, 74, 76, 0, 79, 0, 76, 74}, {48, 48, 53, 55},
                    1, 128, s);
    });
    add("musa2", "music track", true, [](uint64_t s) {
        return tune({69, 72, 76, 72, 74, 77, 81, 77, 76, 79, 83, 79, 81, 0, 76, 0},
                    {45, 45, 50, 52}, 2, 140, s);
    });
    add("musa3", "music track", true, [](uint64_t s) {
        return tune({67, 0, 67, 70, 72, 0, 70, 67, 65, 0, 67, 0, 62, 0, 0, 0}, {43, 43, 48, 46}, 0,
                    110, s);
    });
    return c;
}

}  // namespace clipgen
