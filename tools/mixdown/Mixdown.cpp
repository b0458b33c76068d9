// Plays a play script's sounds offline: reads the game's --trace, decodes
// each sound file as the game's mixer decodes it (SDL_mixer, on no device),
// feeds the game's own mixer (engine::Mixer, master gain and limiter
// included) at each event's time, and prints each sound's loudness against
// its target, the mix's peak and its loudness over time.
//
//   qchef-mixdown [--assets DIR] [--manifest FILE] [--wav OUT] [--every S] [--check]
//                 [--plain] [--loop FILE] TRACE
//
// --plain mixes as a plain sum would (no master gain, no limiter, no voice
// cap) and counts the samples past full scale, for comparison; --loop FILE
// plays that file's "sound" lines looping (a trace of a build that did not
// tell loops apart).
// --check: exit status 1 when the mix passes -1 dBFS or a sound's loudness
// is more than 3 LU from the target its manifest line gives (lufs=N).
#include "Loudness.h"
#include "engine/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kMixCeilingDb = -1.0;
constexpr double kTargetTolerance = 3.0;
constexpr double kTailSeconds = 3.0;  // heard after the last event; loops still going are cut there

struct Event {
    double time = 0;
    std::string kind, text;
};

// One per file named by a played event, kept for the whole run. The handle stays -1 when the file
// can't be decoded.
struct Sound {
    int handle = -1;
    std::vector<float> mono;  // the decoded file's first channel
    int plays = 0;
    double target = 0;
    bool hasTarget = false;
};

// A line that doesn't start with a number and a word is skipped, and a file that can't be opened
// gives an empty list. In "12.5 sound a b.wav" the text is "a b.wav", spaces included.
std::vector<Event> readTrace(const std::string& path) {
    std::vector<Event> events;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        Event e;
        if (words >> e.time >> e.kind) {
            std::getline(words >> std::ws, e.text);
            events.push_back(e);
        }
    }
    return events;
}

// name -> lufs=N from the sounds' manifest.
std::map<std::string, double> readTargets(const std::string& path) {
    std::map<std::string, double> targets;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // Cuts a comment off; without a '#', find gives npos and the whole line stays.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string name, word, range;
        if (!(words >> name)) {
            continue;
        }
        std::vector<std::string> names{name};
        while (words >> word) {
            int a = 0, b = 0;
            // A range replaces the pattern by the names it stands for: "step%d.wav 1..3 lufs=-20"
            // sets the target for step1.wav, step2.wav and step3.wav. The range has to come before
            // lufs=, which applies to the names known at that point.
            if (std::sscanf(word.c_str(), "%d..%d", &a, &b) == 2 && name.find("%d") != std::string::npos) {
                names.clear();
                for (int i = a; i <= b; ++i) {
                    std::string n = name;
                    n.replace(n.find("%d"), 2, std::to_string(i));
                    names.push_back(n);
                }
            } else if (word.rfind("lufs=", 0) == 0) {
                for (const std::string& n : names) {
                    targets[n] = std::stod(word.substr(5));
                }
            }
        }
    }
    return targets;
}

// Writes 16-bit PCM behind a 44-byte header. The numbers go out in the host's byte order, and the
// format wants little-endian.
bool writeWav(const std::string& path, const std::vector<float>& samples, int channels, int rate) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        return false;
    }
    auto u32 = [f](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [f](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own first 8 bytes: one second of 44.1 kHz stereo is 176400
    // bytes of data, so 176436 here.
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    for (float s : samples) {
        // The clamp comes before the conversion because a plain mix can pass full scale, and such
        // a value would not fit 16 bits.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        std::fwrite(&v, 2, 1, f);
    }
    // Closing writes out what is still buffered, so a disk that fills up at the end shows here.
    return std::fclose(f) == 0;
}

// Status 2 means the tool could not do its work, which keeps it apart from 1, a failed --check.
int usage() {
    std::fprintf(
        stderr,
        "usage: qchef-mixdown [--assets DIR] [--manifest FILE] [--wav OUT] [--every S] [--check] TRACE\n");
    return 2;
}

}  // namespace

// Reads the trace and the targets, then walks the events in file order, decoding a sound at its
// first play and rendering the mix up to each event before applying it. The report comes last,
// from the decoded sounds and the finished mix.
int main(int argc, char** argv) {
    std::string assets = "assets", manifest = "tools/assetgen/manifest/sounds.txt", wav, tracePath;
    double every = 10;
    bool check = false, plain = false;
    std::string loopFile;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (a == "--manifest" && i + 1 < argc) {
            manifest = argv[++i];
        } else if (a == "--wav" && i + 1 < argc) {
            wav = argv[++i];
        } else if (a == "--every" && i + 1 < argc) {
            // The floor of one second also covers text that isn't a number, which atof reads as 0.
            // Without it the table's loop at the end could step by zero hops and never finish.
            every = std::max(1.0, std::atof(argv[++i]));
        } else if (a == "--check") {
            check = true;
        } else if (a == "--plain") {
            plain = true;
        } else if (a == "--loop" && i + 1 < argc) {
            loopFile = argv[++i];
        } else if (tracePath.empty() && a[0] != '-') {
            // The first word without a dash is the trace. A second one, an unknown option, or an
            // option lacking its value ends in the usage text.
            tracePath = a;
        } else {
            return usage();
        }
    }
    if (tracePath.empty()) {
        return usage();
    }
    const std::vector<Event> events = readTrace(tracePath);
    const std::map<std::string, double> targets = readTargets(manifest);

    // The game's output: 44.1 kHz, 16-bit, stereo; no device is opened.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // The dummy device has to be open before anything is decoded, since Mix_LoadWAV converts each
    // file to the opened device's format.
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::fprintf(stderr, "qchef-mixdown: no decoder: %s\n", SDL_GetError());
        return 2;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The rate and channel count actually in use are read back, and the mixer, the measures and
    // the WAV all go by these.
    Mix_QuerySpec(&rate, &format, &channels);
    engine::MixerSettings settings;
    if (plain) {
        settings.masterGainDb = 0;
        settings.limitFromDb = 60;  // never reached: the sum passes as it is
        settings.ceilingDb = 66;
        settings.voicesPerSound = 32;
    }
    engine::Mixer mixer(rate, channels, settings);
    const auto ch = static_cast<std::size_t>(channels);

    // Map elements don't move when others are added, so the references handed out below stay
    // valid. The key order also sorts the report by file name.
    std::map<std::string, Sound> sounds;
    auto sound = [&](const std::string& file) -> Sound& {
        auto it = sounds.find(file);
        if (it != sounds.end()) {
            return it->second;
        }
        // The entry is made before decoding, so a file that fails is reported once and not tried
        // again.
        Sound& s = sounds[file];
        Mix_Chunk* c = Mix_LoadWAV((assets + "/" + file).c_str());
        if (c) {
            const auto* pcm = reinterpret_cast<const std::int16_t*>(c->abuf);
            // alen counts bytes, two to a sample; n covers all channels together, so the loop
            // below steps by ch to pick out the first.
            const std::size_t n = c->alen / 2;
            s.handle = mixer.addSound(pcm, n);
            for (std::size_t i = 0; i < n; i += ch) {
                s.mono.push_back(static_cast<float>(pcm[i]) / 32768.0f);
            }
            Mix_FreeChunk(c);
        } else {
            std::fprintf(stderr, "qchef-mixdown: cannot decode %s\n", file.c_str());
        }
        auto t = targets.find(file);
        s.hasTarget = t != targets.end();
        s.target = s.hasTarget ? t->second : 0;
        return s;
    };

    // The mix, event by event at its frame.
    std::vector<float> mix;
    std::map<std::string, std::vector<int>> loops;  // file -> play ids of its loops, oldest first
    // Extends the mix to the given time and does nothing if it is already that long. The frame
    // count comes from the total time, 1.5 s at 44.1 kHz being 66150 frames, so rounding doesn't
    // add up over many events.
    auto renderTo = [&](double seconds) {
        const auto until = static_cast<std::size_t>(std::llround(seconds * rate));
        const std::size_t have = mix.size() / ch;
        if (until > have) {
            // The resize may move the buffer, so data() is taken only afterwards.
            mix.resize(until * ch);
            mixer.render(mix.data() + have * ch, until - have);
        }
    };
    for (const Event& e : events) {
        if (e.kind != "sound" && e.kind != "loop" && e.kind != "stop" && e.kind != "sounds") {
            continue;
        }
        // Everything before the event must be rendered first, or the change would be heard too
        // early.
        renderTo(e.time);
        if (e.kind == "sound" || e.kind == "loop") {
            Sound& s = sound(e.text);
            ++s.plays;
            const bool loop = e.kind == "loop" || e.text == loopFile;
            const int id = mixer.play(s.handle, loop);
            // Only loops keep their play id, since a "stop" event for a file looks among those
            // ids.
            if (loop) {
                loops[e.text].push_back(id);
            }
        } else if (e.kind == "stop" && e.text == "all") {
            mixer.stopAll();
            // The ids are forgotten along with the plays, or a later "stop" would pick one that
            // has already ended.
            loops.clear();
        } else if (e.kind == "stop") {
            auto& ids = loops[e.text];
            if (!ids.empty()) {
                // The event names a file and not a play, so with several loops of one file the
                // oldest goes first. A file with no loop running is left alone.
                mixer.stop(ids.front());
                ids.erase(ids.begin());
            }
        } else if (e.text == "paused") {
            // The pause keeps its length in the mix, because renderTo goes on filling up to the
            // next event's time.
            mixer.pause();
        } else if (e.text == "resumed") {
            mixer.resume();
        }
    }
    const double end = events.empty() ? 0 : events.back().time;
    // Even an empty trace gets this tail, so the mix is never empty and the maxima taken below
    // have elements to look at.
    renderTo(end + kTailSeconds);

    bool ok = true;
    std::printf("%-24s %5s %7s %7s %7s %6s %7s %6s\n", "sound", "plays", "seconds", "LUFS", "target", "off",
                "phone", "dBTP");
    for (auto& [file, s] : sounds) {
        // Each sound is measured as its file holds it, ahead of the game's mixer and as a single
        // channel. The same signal in both channels of the mix reads about 3 LU higher, as channel
        // powers add up.
        const auto hops = loudness::hopPowers(s.mono, 1, rate);
        const double l = loudness::integrated(hops);
        const double phone = loudness::integrated(loudness::hopPowers(s.mono, 1, rate, true));
        const double tp = loudness::toDb(loudness::truePeak(s.mono, 1));
        const double off = s.hasTarget ? l - s.target : 0;
        std::printf("%-24s %5d %7.2f %7.1f %7s %+6.1f %7.1f %6.1f\n", file.c_str(), s.plays,
                    static_cast<double>(s.mono.size()) / rate, l,
                    s.hasTarget ? std::to_string(static_cast<int>(s.target)).c_str() : "-", off, phone, tp);
        // With a target of -20, a sound at -16.5 LUFS is 3.5 off and fails. The phone figure is
        // printed but not judged.
        if (s.hasTarget && std::fabs(off) > kTargetTolerance) {
            std::printf("  %s is %+.1f LU off its target\n", file.c_str(), off);
            ok = false;
        }
    }

    const auto hops = loudness::hopPowers(mix, channels, rate);
    // Hops are 100 ms, so 4 make the momentary window and 30 the short-term one.
    const auto momentary = loudness::windowed(hops, 4);
    const auto shortTerm = loudness::windowed(hops, 30);
    const double peak = loudness::toDb(loudness::samplePeak(mix));
    const double truePeak = loudness::toDb(loudness::truePeak(mix, channels));
    const auto& fig = mixer.figures();
    std::printf(
        "\nmix: %.1f s, peak %.2f dBFS, true peak %.2f dBTP, %.1f LUFS integrated, "
        "momentary max %.1f LUFS, short-term max %.1f LUFS\n",
        static_cast<double>(mix.size() / ch) / rate, peak, truePeak, loudness::integrated(hops),
        *std::max_element(momentary.begin(), momentary.end()),
        *std::max_element(shortTerm.begin(), shortTerm.end()));
    if (plain) {
        const auto clipped =
            std::count_if(mix.begin(), mix.end(), [](float x) { return std::fabs(x) > 1.0f; });
        std::printf("plain sum: %ld samples past full scale\n", static_cast<long>(clipped));
    } else {
        std::printf("limiter: %.2f dBFS in, %.2f dBFS out, %llu of %llu frames turned down\n",
                    loudness::toDb(fig.peakBefore), loudness::toDb(fig.peakAfter),
                    static_cast<unsigned long long>(fig.framesLimited),
                    static_cast<unsigned long long>(fig.frames));
    }
    std::printf("\n%9s %9s %10s %10s\n", "from s", "peak dBFS", "momentary", "short-term");
    // Ten hops to a second; a fraction of a hop is cut off, so 1.25 s gives rows of 12 hops.
    const std::size_t hopsEvery = static_cast<std::size_t>(every * 10);
    for (std::size_t h = 0; h < hops.size(); h += hopsEvery) {
        const std::size_t last = std::min(hops.size(), h + hopsEvery);
        // In samples over all channels, to index the interleaved mix: 8820 for 44.1 kHz stereo.
        const std::size_t hop = static_cast<std::size_t>(rate) / 10 * ch;
        double p = 0;
        for (std::size_t i = h * hop; i < std::min(mix.size(), last * hop); ++i) {
            p = std::max(p, static_cast<double>(std::fabs(mix[i])));
        }
        // The loudness columns take the windows that end within the row, so a row's first values
        // still hear up to 3 s of what came before it.
        std::printf("%9.0f %9.1f %10.1f %10.1f\n", static_cast<double>(h) / 10, loudness::toDb(p),
                    *std::max_element(momentary.begin() + static_cast<long>(h),
                                      momentary.begin() + static_cast<long>(last)),
                    *std::max_element(shortTerm.begin() + static_cast<long>(h),
                                      shortTerm.begin() + static_cast<long>(last)));
    }
    // The sample peak is what counts here; the true peak is only printed.
    if (peak > kMixCeilingDb) {
        std::printf("the mix passes %.0f dBFS\n", kMixCeilingDb);
        ok = false;
    }
    // Written before the verdict is returned, so a mix that fails --check can still be listened
    // to.
    if (!wav.empty() && !writeWav(wav, mix, channels, rate)) {
        std::fprintf(stderr, "qchef-mixdown: cannot write %s\n", wav.c_str());
        return 2;
    }
    Mix_CloseAudio();
    SDL_Quit();
    // Without --check the misses are printed but the status stays 0.
    return check && !ok ? 1 : 0;
}
