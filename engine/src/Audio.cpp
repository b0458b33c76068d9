// Sound effects by asset name; a file that cannot load is logged once.
#include "engine/Audio.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"

#include <cstring>

namespace engine {
namespace {

// Plays sound effects by file name after checking that their bytes look like a sound. playEffect()
// traces the request, gets the file's verdict from m_loadable or from load(), and only then asks
// the platform to play. load() reads the asset, lets checkSoundBytes() tell WAVE, Ogg Vorbis and
// MP3 apart by their opening bytes, and passes the data to the platform's loader. Looping sounds
// stay in m_loops until they are stopped, so that their end can be traced by name. The small byte
// readers check no bounds; their callers must do so first.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) | (std::uint32_t(b[at + 2]) << 16) |
           (std::uint32_t(b[at + 3]) << 24);
}
std::uint16_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// Length in bytes of the MPEG audio frame whose header is at, or 0 when the
// four bytes there are not a valid frame header.
std::size_t mpegFrameLength(const std::vector<std::uint8_t>& b, std::size_t at) {
    // A frame starts with eleven set bits: the whole first byte and the top three bits of the
    // second.
    if (at + 4 > b.size() || b[at] != 0xFF || (b[at + 1] & 0xE0) != 0xE0) {
        return 0;
    }
    const int version = (b[at + 1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layer = (b[at + 1] >> 1) & 3;    // 1: III, 2: II, 3: I
    const int bitrateIndex = b[at + 2] >> 4;
    const int rateIndex = (b[at + 2] >> 2) & 3;
    const int padding = (b[at + 2] >> 1) & 1;
    // These values are reserved or invalid, except bitrate index 0, which leaves the rate open; no
    // length can be worked out from any of them.
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
        return 0;
    }
    static const int kBitrates[2][3][15] = {
        // MPEG 1: layer I, II, III
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        // MPEG 2 and 2.5
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static const int kRates[3] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const int layerIndex = 3 - layer;  // 0: I, 1: II, 2: III
    const long bitrate = kBitrates[mpeg1 ? 0 : 1][layerIndex][bitrateIndex] * 1000L;
    // The table holds the MPEG 1 rates. MPEG 2 halves them and 2.5 quarters them, so 44100 becomes
    // 22050 or 11025.
    const long rate = kRates[rateIndex] >> (version == 3 ? 0 : (version == 2 ? 1 : 2));
    if (layerIndex == 0) {
        return static_cast<std::size_t>((12 * bitrate / rate + padding) * 4);
    }
    // 144 is 1152 samples divided by 8 bits, and 72 is the same for 576 samples. MPEG 1 layer III
    // at 128000 bit/s and 44100 Hz without padding gives 417 bytes.
    const long factor = (layerIndex == 2 && !mpeg1) ? 72 : 144;
    return static_cast<std::size_t>(factor * bitrate / rate + padding);
}

bool checkMp3(const std::vector<std::uint8_t>& b, std::string& why) {
    std::size_t at = 0;
    if (b.size() >= 10 && std::memcmp(b.data(), "ID3", 3) == 0) {
        // A tag size keeps the top bit of its four bytes clear, so a set one means the header is
        // broken.
        if ((b[6] | b[7] | b[8] | b[9]) & 0x80) {
            why = "an MP3 with a damaged tag";
            return false;
        }
        // Seven bits count in each byte: 0, 0, 2, 1 means 2 * 128 + 1 = 257.
        const std::size_t tag = (std::size_t(b[6]) << 21) | (std::size_t(b[7]) << 14) |
                                (std::size_t(b[8]) << 7) | std::size_t(b[9]);
        // The stored size leaves out the 10-byte header and the 10-byte footer that the flag
        // announces.
        at = 10 + tag + ((b[5] & 0x10) ? 10 : 0);
    }
    const std::size_t length = mpegFrameLength(b, at);
    // A tag that claims to reach past the end of the file is caught here too, since no four header
    // bytes are left to read.
    if (length == 0) {
        why = "no MP3 frame where the sound should start";
        return false;
    }
    // A nonzero length means at + 4 fits in the file, so this subtraction cannot wrap.
    if (length > b.size() - at) {
        why = "a truncated MP3 (its first frame runs past the end of the file)";
        return false;
    }
    const std::size_t next = at + length;
    // One frame header can turn up by chance in other data, so something fitting must follow: the
    // end of the file, a closing tag or another frame.
    if (next == b.size() || (b.size() - next >= 3 && std::memcmp(b.data() + next, "TAG", 3) == 0) ||
        mpegFrameLength(b, next) != 0) {
        return true;
    }
    why = "a damaged MP3 (no frame after the first)";
    return false;
}

bool checkWav(const std::vector<std::uint8_t>& b, std::string& why) {
    bool format = false;
    // The chunks begin after the 12 bytes of the RIFF header.
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = le32(b, at + 4);
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
            if (size < 16 || at + 8 + 16 > b.size()) {
                why = "a WAVE file with a short format chunk";
                return false;
            }
            // The chunk's body starts 8 bytes in, so the channels at +10, the rate at +12 and the
            // bits at +22 all lie in the 16 bytes checked above.
            const std::uint16_t channels = le16(b, at + 10);
            const std::uint32_t rate = le32(b, at + 12);
            const std::uint16_t bits = le16(b, at + 22);
            if (channels == 0 || channels > 8 || rate == 0 || rate > 384000 || bits == 0 || bits > 64) {
                why = "a WAVE file with an unusable format";
                return false;
            }
            format = true;
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            if (!format) {
                why = "a WAVE file whose data comes before its format";
                return false;
            }
            // Only the first sample byte has to be there; a size larger than the rest of the file
            // still passes.
            if (size == 0 || at + 8 >= b.size()) {
                why = "a WAVE file without samples";
                return false;
            }
            return true;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + static_cast<std::size_t>(size) + (size & 1);
    }
    why = format ? "a WAVE file without samples" : "a WAVE file without a format chunk";
    return false;
}

}  // namespace

bool checkSoundBytes(const std::vector<std::uint8_t>& b, std::string& why) {
    if (b.empty()) {
        why = "an empty file";
        return false;
    }
    // RIFF heads other formats as well, so the type at offset 8 has to match too.
    if (b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 &&
        std::memcmp(b.data() + 8, "WAVE", 4) == 0) {
        return checkWav(b, why);
    }
    if (b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0) {
        // A page header with a single segment takes 28 bytes, and the Vorbis identification packet
        // follows it directly.
        if (b.size() >= 35 && std::memcmp(b.data() + 28, "\x01vorbis", 7) == 0) {
            return true;
        }
        why = "an Ogg file without a Vorbis header";
        return false;
    }
    return checkMp3(b, why);
}

bool Audio::load(const std::string& file, const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (!m_engine.platform().readAsset(path, kSoundMaxBytes, bytes, why)) {
        if (why == "missing") {
            log("sound \"%s\" is missing or unreadable; playing nothing", file.c_str());
        } else {
            log("sound \"%s\" is %s; playing nothing", file.c_str(), why.c_str());
        }
        return false;
    }
    // Comes before the platform's loader because it can give a reason for the log, where the
    // loader only answers yes or no.
    if (!checkSoundBytes(bytes, why)) {
        log("sound \"%s\" does not decode (%s); playing nothing", file.c_str(), why.c_str());
        return false;
    }
    if (!m_engine.platform().loadEffect(path, bytes)) {
        log("sound \"%s\" does not decode; playing nothing", file.c_str());
        return false;
    }
    return true;
}

int Audio::playEffect(const std::string& file, bool loop) {
    // Recorded before anything can fail, so the trace shows what the game asked for even when
    // nothing is heard.
    m_engine.trace().record(m_engine.time(), loop ? "loop" : "sound", file);
    const std::string path = m_engine.assetPath(file);
    auto it = m_loadable.find(file);
    if (it == m_loadable.end()) {
        // Failures are stored like successes, so a later request neither reads the file nor logs
        // again.
        it = m_loadable.emplace(file, load(file, path)).first;
    }
    if (!it->second) {
        return -1;
    }
    const int id = m_engine.platform().playEffect(path, loop);
    // Only loops are remembered, so stopping a one-shot reaches the platform but leaves no trace
    // event.
    if (loop && id >= 0) {
        m_loops[id] = file;
    }
    return id;
}

void Audio::stopEffect(int id) {
    if (id < 0) {
        return;
    }
    auto it = m_loops.find(id);
    if (it != m_loops.end()) {
        m_engine.trace().record(m_engine.time(), "stop", it->second);
        m_loops.erase(it);
    }
    m_engine.platform().stopEffect(id);
}
void Audio::stopAllEffects() {
    m_engine.trace().record(m_engine.time(), "stop", "all");
    // With the ids forgotten, a later stopEffect() on one of them does not trace a second stop.
    m_loops.clear();
    m_engine.platform().stopAllEffects();
}
void Audio::pauseAllEffects() {
    m_engine.trace().record(m_engine.time(), "sounds", "paused");
    m_engine.platform().pauseAllEffects();
}
void Audio::resumeAllEffects() {
    m_engine.trace().record(m_engine.time(), "sounds", "resumed");
    m_engine.platform().resumeAllEffects();
}
void Audio::pauseMusic() {
    m_engine.platform().pauseMusic();
}
void Audio::resumeMusic() {
    m_engine.platform().resumeMusic();
}
void Audio::stopMusic() {
    m_engine.platform().stopMusic();
}

}  // namespace engine
