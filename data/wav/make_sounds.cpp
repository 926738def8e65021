// Writes the programs' six sound effects as wave files (16-bit PCM, mono, 22050 Hz).
// Usage: make_sounds <output folder>
//
// The sounds are synthesised here, so the repository carries no binary audio:
//   Tick    a short, bright click       Type   a softer, shorter click
//   Whoosh  a noise sweep               Beep   an 880 Hz tone
//   Help    a two-tone chime            Sigh   a falling tone
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kSampleRate = 22050;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Samples = std::vector<double>; // -1 .. 1

// A fixed-seed generator, so every build writes the same files.
class Noise {
public:
    double next()
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(m_state >> 11) / static_cast<double>(1ULL << 53) * 2.0 - 1.0;
    }

private:
    std::uint64_t m_state = 0x5eed5eedULL;
};

Samples render(double seconds, const std::function<double(double t, int i)> &sample)
{
    Samples out(static_cast<size_t>(seconds * kSampleRate));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = sample(static_cast<double>(i) / kSampleRate, static_cast<int>(i));
    return out;
}

// Short linear fades at both ends avoid clicks where none are meant.
void fadeEdges(Samples &s, double seconds)
{
    const size_t n = std::min(s.size() / 2, static_cast<size_t>(seconds * kSampleRate));
    for (size_t i = 0; i < n; ++i) {
        const double g = static_cast<double>(i) / static_cast<double>(n);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

Samples clickSound(double seconds, double frequency, double amplitude, double noiseShare)
{
    Noise noise;
    return render(seconds, [&](double t, int) {
        const double decay = std::exp(-t / (seconds / 5.0));
        const double tone = std::sin(kTwoPi * frequency * t);
        return amplitude * decay * ((1.0 - noiseShare) * tone + noiseShare * noise.next());
    });
}

Samples whoosh()
{
    const double seconds = 0.4;
    Noise noise;
    double lowPassed = 0.0;
    return render(seconds, [&](double t, int) {
        const double x = t / seconds;
        // The filter opens and closes again, the level swells and fades with it.
        const double cutoff = 200.0 + 3500.0 * std::sin(std::numbers::pi * x);
        const double alpha = 1.0 - std::exp(-kTwoPi * cutoff / kSampleRate);
        lowPassed += alpha * (noise.next() - lowPassed);
        return 0.9 * std::pow(std::sin(std::numbers::pi * x), 2.0) * lowPassed;
    });
}

Samples beep()
{
    Samples s = render(0.2, [](double t, int) { return 0.5 * std::sin(kTwoPi * 880.0 * t); });
    fadeEdges(s, 0.005);
    return s;
}

Samples chime()
{
    auto bell = [](double t, double frequency) {
        if (t < 0.0)
            return 0.0;
        const double partials = std::sin(kTwoPi * frequency * t) + 0.3 * std::sin(kTwoPi * 2.0 * frequency * t);
        return std::exp(-t / 0.08) * partials;
    };
    Samples s = render(0.45, [&](double t, int) { return 0.4 * (bell(t, 660.0) + bell(t - 0.18, 990.0)); });
    fadeEdges(s, 0.003);
    return s;
}

Samples sigh()
{
    const double seconds = 0.45;
    double phase = 0.0;
    Samples s = render(seconds, [&](double t, int) {
        const double x = t / seconds;
        const double frequency = 500.0 * std::pow(0.5, x); // one octave down
        phase += kTwoPi * frequency / kSampleRate;
        return 0.45 * std::sin(std::numbers::pi * x) * std::sin(phase);
    });
    fadeEdges(s, 0.005);
    return s;
}

void putLe(std::ofstream &out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool writeWave(const std::string &path, const Samples &samples)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    putLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLe(out, 16, 4);             // fmt chunk size
    putLe(out, 1, 2);              // PCM
    putLe(out, 1, 2);              // mono
    putLe(out, kSampleRate, 4);
    putLe(out, kSampleRate * 2, 4); // bytes per second
    putLe(out, 2, 2);              // block align
    putLe(out, 16, 2);             // bits per sample
    out.write("data", 4);
    putLe(out, dataBytes, 4);
    for (double v : samples) {
        const auto pcm = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
        putLe(out, static_cast<std::uint16_t>(pcm), 2);
    }
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_sounds <output folder>\n";
        return 2;
    }
    const std::string folder = argv[1];
    const struct {
        const char *name;
        Samples samples;
    } sounds[] = {
        {"Tick.Wav", clickSound(0.03, 2500.0, 0.7, 0.25)},
        {"Type.Wav", clickSound(0.015, 1600.0, 0.35, 0.5)},
        {"Whoosh.Wav", whoosh()},
        {"Beep.Wav", beep()},
        {"Help.Wav", chime()},
        {"Sigh.Wav", sigh()},
    };
    for (const auto &sound : sounds) {
        const std::string path = folder + "/" + sound.name;
        if (!writeWave(path, sound.samples)) {
            std::cerr << "make_sounds: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
