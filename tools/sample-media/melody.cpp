/*
 * Composes a short tune from a seed string and packs samples as a WAV file. synthesizePreview
 * picks key, mode and tempo, writes note lists for three voices and has addVoice sum them into one
 * mix of doubles; only after the noise ticks are added is the whole scaled to 16 bits. One
 * generator serves all choices in sequence, so a draw added or moved changes the rest of the tune.
 * wavFile works on any mono samples and knows nothing of the tune.
 */
#include "melody.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <random>

namespace {

constexpr double kTau = 2 * std::numbers::pi;

double noteHz(int midi) {
    // Note 69 is 440 Hz and 12 semitones halve or double it: 57 gives 220.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Attack, decay to a sustain level, release at the end of the note.
double envelope(double t, double length) {
    // The pieces meet without a jump, which would click: 1 after the attack, 0.55 from the decay
    // to the note's end, 0 after the release. This needs notes of at least 0.135 s; the shortest
    // here last about 0.21 s.
    const double attack = 0.015, decay = 0.12, sustain = 0.55, release = 0.08;
    if (t < 0 || t > length + release) return 0;
    if (t < attack) return t / attack;
    if (t < attack + decay) return 1 - (1 - sustain) * (t - attack) / decay;
    if (t < length) return sustain;
    return sustain * (1 - (t - length) / release);
}

struct Note {
    double start;
    double length;
    int midi;
    double gain;
};

void addVoice(std::vector<double>& mix, const std::vector<Note>& notes,
              const std::vector<double>& harmonics) {
    for (const Note& n : notes) {
        double hz = noteHz(n.midi);
        size_t first = static_cast<size_t>(n.start * kPreviewRate);
        // The extra 0.1 s leaves room for the 0.08 s release. Notes that run past the end of the
        // mix are cut there.
        size_t last =
            std::min(mix.size(), static_cast<size_t>((n.start + n.length + 0.1) * kPreviewRate));
        for (size_t i = first; i < last; ++i) {
            double t = static_cast<double>(i) / kPreviewRate - n.start;
            double e = envelope(t, n.length);
            double v = 0;
            for (size_t h = 0; h < harmonics.size(); ++h)
                v += harmonics[h] * std::sin(kTau * hz * static_cast<double>(h + 1) * t);
            mix[i] += n.gain * e * v;
        }
    }
}

}  // namespace

std::vector<int16_t> synthesizePreview(const std::string& seed) {
    std::seed_seq seq(seed.begin(), seed.end());
    std::mt19937 rng(seq);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

    const size_t total = static_cast<size_t>(kPreviewRate) * kPreviewSeconds;
    std::vector<double> mix(total, 0.0);
    const int root = 55 + pick(0, 9);  // G3 .. E4
    // One tune in three is minor.
    const bool minor = pick(0, 2) == 0;
    const std::vector<int> scale =
        minor ? std::vector<int>{0, 3, 5, 7, 10} : std::vector<int>{0, 2, 4, 7, 9};
    const double beat = 60.0 / pick(88, 128);
    // A four-chord loop (I V vi IV or i VI III VII) under a melody that repeats with variation.
    const std::vector<int> chords =
        minor ? std::vector<int>{0, 8, 3, 10} : std::vector<int>{0, 7, 9, 5};

    std::vector<Note> lead, bass, pad;
    std::vector<int> phrase;
    // Eight scale steps, one for each half beat of a bar, reused in each bar so that the tune is
    // recognisable.
    for (int i = 0; i < 8; ++i) phrase.push_back(pick(0, 7));
    int bar = 0;
    // No bar starts in the last second, but one begun earlier may run past the end.
    for (double t = 0; t < kPreviewSeconds - 1.0; t += 4 * beat, ++bar) {
        int chord = chords[static_cast<size_t>(bar % 4)];
        for (int k = 0; k < 4; ++k)
            bass.push_back({t + k * beat, beat * 0.8, root - 24 + chord, 0.32});
        for (int third : {0, minor ? 3 : 4, 7})
            pad.push_back({t, 4 * beat, root - 12 + chord + third, 0.07});
        for (int k = 0; k < 8; ++k) {
            if ((bar % 4 == 3 && k > 5) || pick(0, 9) == 0) continue;  // breathing space
            // Every second bar raises notes 0, 3 and 6 by one step of the scale.
            int degree = phrase[static_cast<size_t>(k)] + (bar % 2 == 1 && k % 3 == 0 ? 1 : 0);
            // Steps from 5 up continue in the next octave: in major, step 7 is root + 12 + 4.
            int midi = root + 12 * (degree / 5) + scale[static_cast<size_t>(degree % 5)];
            lead.push_back({t + k * beat / 2, beat * 0.45, midi, 0.22});
        }
    }
    addVoice(mix, lead, {1.0, 0.5, 0.25, 0.12});
    addVoice(mix, bass, {1.0, 0.3});
    addVoice(mix, pad, {1.0, 0.2, 0.1});
    // A soft noise tick on the off-beats, like a closed hi-hat.
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    for (double t = beat / 2; t < kPreviewSeconds - 1.0; t += beat) {
        size_t first = static_cast<size_t>(t * kPreviewRate);
        // By 800 samples the tick has decayed to about 0.5%, so cutting it off is not heard.
        for (size_t i = 0; i < 800 && first + i < total; ++i)
            mix[first + i] += 0.05 * noise(rng) * std::exp(-static_cast<double>(i) / 150.0);
    }

    // Starts just above zero so that a silent mix is not divided by zero.
    double peak = 1e-9;
    for (double v : mix) peak = std::max(peak, std::abs(v));
    std::vector<int16_t> samples(total);
    for (size_t i = 0; i < total; ++i) {
        double t = static_cast<double>(i) / kPreviewRate;
        // Rises over the first half second and falls over the last 1.5. With the factor 0.8 the
        // largest sample is 26214, well within 16 bits.
        double fade = std::min({1.0, t / 0.5, (kPreviewSeconds - t) / 1.5});
        samples[i] = static_cast<int16_t>(std::lround(mix[i] / peak * 0.8 * fade * 32767));
    }
    return samples;
}

std::string wavFile(const std::vector<int16_t>& samples, int rate) {
    auto u32 = [](std::string& s, uint32_t v) {
        for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [](std::string& s, uint16_t v) {
        s.push_back(static_cast<char>(v & 0xff));
        s.push_back(static_cast<char>(v >> 8));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8-byte chunk header: the 44 header bytes less 8, plus the
    // data.
    u32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    u32(out, 16);
    u16(out, 1);  // PCM
    u16(out, 1);  // mono
    u32(out, static_cast<uint32_t>(rate));
    // Bytes per second, at 2 bytes a sample; the next two fields are bytes per frame and bits per
    // sample.
    u32(out, static_cast<uint32_t>(rate * 2));
    u16(out, 2);
    u16(out, 16);
    out += "data";
    u32(out, dataBytes);
    size_t at = out.size();
    out.resize(at + dataBytes);
    for (size_t i = 0; i < samples.size(); ++i) {
        // Unsigned, so that the shift yields the plain high byte: -2 becomes 0xFFFE and is stored
        // as FE FF, low byte first.
        uint16_t v = static_cast<uint16_t>(samples[i]);
        out[at + 2 * i] = static_cast<char>(v & 0xff);
        out[at + 2 * i + 1] = static_cast<char>(v >> 8);
    }
    return out;
}
