// The property-list reader, the mapping of description keys to particle
// settings, and the decoding of embedded particle pictures.
// Sections: the reader; settings; embedded pictures.
#include "Plist.h"
#include "ParticleConfig.h"
#include "ParticleTexture.h"

#include <gtest/gtest.h>

#include <zlib.h>
#include "support/ParticleSamples.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace engine;
using namespace testing_support;

namespace {

// Cuts out one entry whole: withValue blanks the value, then replace removes the key element,
// whose tags add 5 + 6 = 11 characters to the name, so "duration" takes 19. The offset is looked
// up in text but applied to the string withValue returns; the two agree as long as nothing before
// the key has changed. An absent key would give npos, on which replace throws std::out_of_range.
std::string without(std::string text, const std::string& key) {
    return withValue(text, key, "").replace(text.find("<key>" + key + "</key>"), key.size() + 11, "");
}

// Searching from the back finds the closing tag of the outermost dictionary, so the new entry
// lands after the existing ones. The duplicated-key case depends on that order, since the later
// value has to win.
std::string withExtra(std::string text, const std::string& xml) {
    return text.insert(text.rfind("</dict>"), xml);
}

// The body goes in unchecked, which lets the rejection cases pass broken fragments through a sound
// envelope. An empty body gives a valid, empty dictionary.
std::string wrap(const std::string& dictBody) {
    return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n<dict>\n" + dictBody + "</dict>\n</plist>\n";
}

// A parse failure is recorded here with the reader's own message, and false tells the caller that
// config was not filled in. Callers for which that matters wrap the call in ASSERT_TRUE.
bool readConfig(const std::string& text, ParticleConfig& config, std::vector<std::string>& warnings) {
    PlistDict dict;
    std::string error;
    if (!parsePlist(text, dict, error)) {
        ADD_FAILURE() << error;
        return false;
    }
    readParticleConfig(dict, config, warnings);
    return true;
}

// Lets one search cover all warnings, whatever their order. Each line ends in a newline, so
// expected text without one cannot match across two neighbouring warnings.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) {
        all += l + "\n";
    }
    return all;
}

// Standard padded encoding without line breaks; the layout variants are made from its result by
// the tests themselves.
std::string base64(const std::vector<std::uint8_t>& bytes) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Packs up to three bytes into 24 bits, with zeros for those past the end. For the last
        // two bytes of "hello", n is 0x6C6F00; its six-bit digits 27, 6 and 60 give "bG8", and the
        // absent third byte becomes "=".
        const std::uint32_t n = (std::uint32_t(bytes[i]) << 16) |
                                (i + 1 < bytes.size() ? std::uint32_t(bytes[i + 1]) << 8 : 0) |
                                (i + 2 < bytes.size() ? std::uint32_t(bytes[i + 2]) : 0);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

// The window size also picks the container in zlib: 15 writes a zlib stream, 16 + 15 a gzip one.
// The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
std::vector<std::uint8_t> deflateBytes(const std::vector<std::uint8_t>& in, int windowBits) {
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, 6, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound gives the worst-case size for this stream's settings, so a single deflate call
    // with Z_FINISH can consume all input and reach Z_STREAM_END without a loop to refill the
    // output.
    std::vector<std::uint8_t> out(deflateBound(&zs, static_cast<uLong>(in.size())) + 32);
    // Without ZLIB_CONST, zlib declares next_in as a pointer to non-const bytes, hence the cast;
    // deflate only reads from it.
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    // Drops the unused tail of the buffer. Left in place, those zero bytes would be encoded as if
    // they belonged to the stream.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// Fetches the still encoded picture text of a sample. The text is returned by value because v
// points at an entry of the local dict. A sample without the key yields an empty string, which the
// decoding tests then report as a failure.
std::string embeddedData(const std::string& sample) {
    PlistDict dict;
    std::string error;
    EXPECT_TRUE(parsePlist(readSample(sample), dict, error)) << error;
    const PlistValue* v = dict.find("textureImageData");
    return v ? v->text : std::string();
}

}  // namespace

// --- the reader ------------------------------------------------------------

TEST(PlistReader, ReadsEverySampleAsPlainValues) {
    for (const char* name : kSamples) {
        PlistDict dict;
        std::string error;
        ASSERT_TRUE(parsePlist(readSample(name), dict, error)) << name << ": " << error;
        // The samples come in two sizes, so a dropped or doubled entry shows up as another count.
        EXPECT_TRUE(dict.entries.size() == 52 || dict.entries.size() == 57) << name;
        for (const PlistEntry& e : dict.entries) {
            // The samples are flat. A container kind here would mean that the reader took a scalar
            // element for an array or dictionary.
            EXPECT_TRUE(e.value.kind != PlistValue::Kind::Dict && e.value.kind != PlistValue::Kind::Array)
                << name << " " << e.key;
        }
    }
}

// Values are compared as the text between the tags, so "1.5" stays a string here; turning it into
// a number is left to readParticleConfig. Each row looks up one key, and the rest of its document
// only has to parse.
TEST(PlistReader, AcceptsEnvelopeVariants) {
    struct Case {
        const char* what;
        std::string doc;
        std::string key;
        std::string text;
    };
    // In the entity row the decimal, hexadecimal and non-ASCII references give "&", "A" and code
    // point 233, which is the two UTF-8 bytes C3 A9. CDATA must stay undecoded, so its "&amp;"
    // remains five characters. In the nested row the inner key and its containers have to be
    // passed over as one value, or the following key "a" would be lost.
    const Case cases[] = {
        {"byte-order mark, no declaration",
         "\xEF\xBB\xBF<plist><dict><key>a</key><string>x</string></dict></plist>", "a", "x"},
        {"CRLF, comments and a DOCTYPE",
         "<?xml version=\"1.0\"?>\r\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\r\n<!-- c -->\r\n<plist version=\"1.0\">\r\n"
         "<dict>\r\n\t<!-- c --><key>a</key>\r\n\t<real>1.5</real>\r\n</dict>\r\n</plist>\r\n",
         "a", "1.5"},
        {"entities and character references",
         wrap("<key>a</key><string>&lt;&amp;&gt;&quot;&apos;&#38;&#x41;&#233;</string>"), "a",
         "<&>\"'&A\xC3\xA9"},
        {"CDATA", wrap("<key>a</key><string><![CDATA[<b>&amp;]]></string>"), "a", "<b>&amp;"},
        {"empty element forms", wrap("<key>a</key><string/><key>b</key><real></real>"), "b", ""},
        {"nested containers are skipped",
         wrap("<key>x</key><array><dict><key>k</key><array/></dict><real>1</real></array>"
              "<key>a</key><integer>7</integer>"),
         "a", "7"},
        {"an internal DTD subset is skipped unread",
         "<!DOCTYPE plist [<!ENTITY e \"boom\"> <!ELEMENT plist ANY>]><plist><dict><key>a</key>"
         "<string>ok</string></dict></plist>",
         "a", "ok"},
        {"last duplicate wins", wrap("<key>a</key><real>1</real><key>a</key><real>2</real>"), "a", "2"},
    };
    for (const Case& c : cases) {
        PlistDict dict;
        std::string error;
        ASSERT_TRUE(parsePlist(c.doc, dict, error)) << c.what << ": " << error;
        const PlistValue* v = dict.find(c.key);
        // Stops the test before v is dereferenced below.
        ASSERT_NE(v, nullptr) << c.what;
        EXPECT_EQ(v->text, c.text) << c.what;
    }
}

TEST(PlistReader, RejectsBrokenDocumentsWithTheFault) {
    const std::string iris = readSample("iris.plist");
    // Forty arrays are opened and none is closed. The depth limit therefore has to trip within
    // them; otherwise the reader would run into the end of the text and report a different fault.
    std::string deep;
    for (int i = 0; i < 40; ++i) {
        deep += "<array>";
    }
    struct Case {
        const char* what;
        std::string doc;
        const char* expected;
    };
    // Each row holds one fault and a fragment of the message it must give, so being rejected for
    // another reason also fails. Cutting three characters into "<real>" leaves "<re" as the end of
    // the file. The external entity must come out as unknown, which shows that its declaration was
    // not acted on. The oversized document is one byte over the limit and consists of spaces, so
    // the size has to be reported rather than emptiness.
    const Case cases[] = {
        {"empty", "", "empty"},
        {"binary", "bplist00\x01\x02\x03", "binary property lists"},
        {"truncated in the middle", iris.substr(0, iris.size() / 2), "end of file"},
        {"truncated before </plist>", iris.substr(0, iris.rfind("</plist>")), "expected </plist>"},
        {"truncated inside a tag", iris.substr(0, iris.find("<real>") + 3), "end of file"},
        {"not a plist", "<html><dict/></html>", "root element is <html>"},
        {"no dict", "<plist><array/></plist>", "must hold a <dict>"},
        {"two values", "<plist><dict/><dict/></plist>", "more than one value"},
        {"key without value", wrap("<key>a</key>"), "has no value"},
        {"value without key", wrap("<key>a</key><real>1</real><real>2</real>"), "where a <key> was expected"},
        {"mismatched end tag", wrap("<key>a</key><real>1</integer>"), "</integer> where </real>"},
        {"external entity",
         "<!DOCTYPE plist [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" +
             wrap("<key>a</key><string>&x;</string>"),
         "unknown entity &x;"},
        {"bad character reference", wrap("<key>a</key><string>&#0;</string>"), "invalid character reference"},
        {"nesting bomb", wrap("<key>a</key>" + deep), "nesting deeper than"},
        {"text between elements", wrap("oops<key>a</key><real>1</real>"), "unexpected text"},
        {"element inside a number", wrap("<key>a</key><real><b/></real>"), "an element inside <real>"},
        {"unknown value element", wrap("<key>a</key><float>1</float>"), "unknown value element <float>"},
        {"garbage after the end", wrap("") + "<x/>", "after </plist>"},
        {"oversized", std::string(kPlistMaxBytes + 1, ' '), "larger than"},
    };
    for (const Case& c : cases) {
        PlistDict dict;
        std::string error;
        EXPECT_FALSE(parsePlist(c.doc, dict, error)) << c.what;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
        // A rejected document must not leave half-read entries behind. The row with a value but no
        // key tests this, as its entry "a" is complete before the fault.
        EXPECT_TRUE(dict.entries.empty()) << c.what;
    }
    // Messages carry the line of the fault.
    PlistDict dict;
    std::string error;
    EXPECT_FALSE(parsePlist(withValue(iris, "duration", "<real>1</integer>"), dict, error));
    // rfind with position 0 is a starts-with test. The 18 is the line of the duration value in
    // iris.plist, so adding or removing lines above it in the sample changes the expected number.
    EXPECT_EQ(error.rfind("line 18:", 0), 0u) << error;
}

TEST(PlistReader, TruncatedAndDamagedCopiesFailCleanly) {
    const std::string text = readSample("sun_eat.plist");
    // Points just past the 8 characters of the closing tag. Cuts beyond it would lose only what
    // trails the document and leave it well formed, so the loop stops before this length.
    const std::size_t complete = text.rfind("</plist>") + 8;
    // Every shorter prefix is tried, from the empty string to the document lacking its final ">".
    // ASSERT ends the test at the first wrong answer instead of repeating it for thousands of
    // cuts.
    for (std::size_t cut = 0; cut < complete; ++cut) {
        PlistDict dict;
        std::string error;
        ASSERT_FALSE(parsePlist(text.substr(0, cut), dict, error)) << "cut at " << cut;
        ASSERT_FALSE(error.empty());
    }
    // Damaged copies may or may not parse, but never crash or hang.
    std::uint32_t seed = 12345;
    // The seed is fixed, so the same 2000 damaged copies appear in each run and a failing round
    // can be repeated. Each round starts from the intact text, so damage does not build up.
    for (int round = 0; round < 2000; ++round) {
        std::string damaged = text;
        for (int k = 0; k < 4; ++k) {
            // A linear congruential generator that relies on unsigned wrap-around at 32 bits. The
            // first step turns 12345 into 87628868.
            seed = seed * 1664525u + 1013904223u;
            // The low bits of such a generator repeat after short periods, so the lowest eight are
            // left out. From 87628868 the position is 342300 modulo the text size and the byte
            // written is 5.
            damaged[(seed >> 8) % damaged.size()] = static_cast<char>(seed >> 24);
        }
        PlistDict dict;
        std::string error;
        // A refusal must explain itself. A copy that still parses goes on to the settings reader,
        // because damaged digits can form any count, and the capacity must end up within its
        // bounds regardless.
        if (!parsePlist(damaged, dict, error)) {
            ASSERT_FALSE(error.empty());
        } else {
            ParticleConfig config;
            std::vector<std::string> warnings;
            readParticleConfig(dict, config, warnings);
            ASSERT_GE(config.maxParticles, 0);
            ASSERT_LE(config.maxParticles, kMaxParticleCapacity);
        }
    }
}

// --- settings ----------------------------------------------------------------

TEST(ParticleSettings, SamplesReadWithoutWarnings) {
    for (const char* name : kSamples) {
        ParticleConfig c;
        std::vector<std::string> warnings;
        ASSERT_TRUE(readConfig(readSample(name), c, warnings));
        EXPECT_TRUE(warnings.empty()) << name << ":\n" << joined(warnings);
    }
    ParticleConfig sun, iris, star, hyper;
    // Shared by the four reads and not examined, since the loop above has already shown that the
    // samples give no warnings.
    std::vector<std::string> w;
    readConfig(readSample("sun_eat.plist"), sun, w);
    readConfig(readSample("iris.plist"), iris, w);
    readConfig(readSample("star_boom.plist"), star, w);
    readConfig(readSample("hyperflash.plist"), hyper, w);
    // Blend codes written as <integer> (sun_eat) and as <real> (iris) agree.
    EXPECT_EQ(sun.blend, BlendFunc::additive());
    EXPECT_EQ(iris.blend, BlendFunc::additive());
    EXPECT_EQ(iris.maxParticles, 100);
    EXPECT_DOUBLE_EQ(iris.emissionRate(), 100.0);
    EXPECT_EQ(iris.mode, EmitterMode::Gravity);
    EXPECT_EQ(sun.mode, EmitterMode::Radius);
    EXPECT_TRUE(sun.emitsForever());
    // A negative variance is passed on with its sign, neither clamped to zero nor made positive.
    EXPECT_FLOAT_EQ(sun.sourceVarianceY, -20);
    EXPECT_TRUE(star.unlimitedRate());
    EXPECT_EQ(star.maxParticles, 81);
    EXPECT_EQ(star.blend, (BlendFunc{BlendFactor::One, BlendFactor::OneMinusSrcAlpha}));
    EXPECT_EQ(hyper.blend, (BlendFunc{BlendFactor::One, BlendFactor::One}));
    EXPECT_EQ(sun.textureFileName, "particle_texture.png");
    EXPECT_TRUE(iris.textureImageData.empty());
    EXPECT_FALSE(iris.yFlipped);
}

// The cases start from iris.plist, which reads without warnings, and nearly all change one
// setting. A warning, or its absence, can therefore be traced to that change.
TEST(ParticleSettings, MissingAndBadValuesFallBackWithAWarning) {
    const std::string iris = readSample("iris.plist");
    // check inspects the resulting setting and warning is a fragment to be found among the
    // messages. Both matter: a fallback without its message fails as surely as a message with the
    // wrong value.
    struct Case {
        const char* what;
        std::string doc;
        std::function<bool(const ParticleConfig&)> check;
        const char* warning;  // nullptr: no warning expected
    };
    // Fractions are cut, so 499.9 gives 499, and 1e999 exceeds a double and counts as unreadable.
    // Blend codes are judged as a pair: one bad code replaces both with the normal blend. A
    // negative duration such as -0.5 means endless emission, whereas yCoordFlipped accepts -1 but
    // warns about 0. The misspelt key swaps 27 characters, 5 + 16 + 6, at an offset taken from
    // iris, which holds because the edit comes after the key.
    const Case cases[] = {
        {"number as <integer>", withValue(iris, "maxParticles", "<integer>500</integer>"),
         [](const ParticleConfig& c) { return c.maxParticles == 500; }, nullptr},
        {"count truncated toward zero", withValue(iris, "maxParticles", "<real>499.9</real>"),
         [](const ParticleConfig& c) { return c.maxParticles == 499; }, nullptr},
        // Read as the number it holds, and said.
        {"number as <string> with exponent", withValue(iris, "particleLifespan", "<string> 2.5e-1 </string>"),
         [](const ParticleConfig& c) { return c.lifespan == 0.25; },
         "number written as <string>; read as 0.25"},
        {"empty <integer>", withValue(iris, "maxParticles", "<integer></integer>"),
         [](const ParticleConfig& c) { return c.maxParticles == 0; }, "\"maxParticles\" empty <integer>"},
        {"unreadable number", withValue(iris, "particleLifespan", "<real>abc</real>"),
         [](const ParticleConfig& c) { return c.lifespan == 0; }, "unreadable number \"abc\""},
        {"nan", withValue(iris, "speed", "<real>nan</real>"),
         [](const ParticleConfig& c) { return c.speed == 0; }, "unreadable number"},
        {"inf", withValue(iris, "speed", "<real>1e999</real>"),
         [](const ParticleConfig& c) { return c.speed == 0; }, "unreadable number"},
        {"container for a number", withValue(iris, "angle", "<array><real>1</real></array>"),
         [](const ParticleConfig& c) { return c.angle == 0; }, "\"angle\" holds <array>"},
        {"missing core key", without(iris, "duration"),
         [](const ParticleConfig& c) { return c.duration == 0; }, "core key \"duration\" is missing"},
        {"misspelt key",
         withValue(iris, "particleLifespan", "<real>1</real>")
             .replace(iris.find("<key>particleLifespan</key>"), 27, "<key>particleLifeSpan</key>"),
         [](const ParticleConfig& c) { return c.lifespan == 0; },
         "(\"particleLifeSpan\" differs only in case)"},
        {"missing blend keys", without(without(iris, "blendFuncSource"), "blendFuncDestination"),
         [](const ParticleConfig& c) { return c.blend == BlendFunc::normal(); },
         "\"blendFuncSource\" is missing"},
        {"blendAdditive alone",
         withExtra(without(without(iris, "blendFuncSource"), "blendFuncDestination"),
                   "<key>blendAdditive</key><true/>"),
         [](const ParticleConfig& c) { return c.blend == BlendFunc::additive(); }, nullptr},
        {"unknown blend code", withValue(iris, "blendFuncSource", "<integer>5</integer>"),
         [](const ParticleConfig& c) { return c.blend == BlendFunc::normal(); }, "not a valid pair"},
        {"saturate as destination", withValue(iris, "blendFuncDestination", "<integer>776</integer>"),
         [](const ParticleConfig& c) { return c.blend == BlendFunc::normal(); }, "not a valid pair"},
        {"negative capacity", withValue(iris, "maxParticles", "<integer>-5</integer>"),
         [](const ParticleConfig& c) { return c.maxParticles == 0; }, "is negative"},
        {"huge capacity", withValue(iris, "maxParticles", "<real>1e9</real>"),
         [](const ParticleConfig& c) { return c.maxParticles == kMaxParticleCapacity; }, "is capped"},
        {"negative duration other than -1", withValue(iris, "duration", "<real>-0.5</real>"),
         [](const ParticleConfig& c) { return c.emitsForever(); }, nullptr},
        {"emitter type out of range", withValue(iris, "emitterType", "<integer>3</integer>"),
         [](const ParticleConfig& c) { return c.mode == EmitterMode::Gravity; }, "emitterType 3"},
        {"y flipped", withValue(iris, "yCoordFlipped", "<integer>-1</integer>"),
         [](const ParticleConfig& c) { return c.yFlipped; }, nullptr},
        {"y flip out of range", withValue(iris, "yCoordFlipped", "<integer>0</integer>"),
         [](const ParticleConfig& c) { return !c.yFlipped; }, "yCoordFlipped 0"},
        {"grouped", withValue(iris, "positionType", "<integer>2</integer>"),
         [](const ParticleConfig& c) { return c.positionType == ParticlePositionType::Grouped; }, nullptr},
        {"position type out of range", withValue(iris, "positionType", "<integer>7</integer>"),
         [](const ParticleConfig& c) { return c.positionType == ParticlePositionType::Free; },
         "positionType 7"},
        {"boolean written as a number", withExtra(iris, "<key>rotationIsDir</key><real>1</real>"),
         [](const ParticleConfig& c) { return c.rotationIsDir; }, nullptr},
        {"unknown key", withExtra(iris, "<key>middleColorRed</key><real>1</real>"),
         [](const ParticleConfig& c) { return c.maxParticles == 100; }, nullptr},
        {"duplicated key", withExtra(iris, "<key>maxParticles</key><real>7</real>"),
         [](const ParticleConfig& c) { return c.maxParticles == 7; }, nullptr},
        {"emissionRate differing", withExtra(iris, "<key>emissionRate</key><real>30</real>"),
         [](const ParticleConfig& c) { return c.emissionRate() == 100; }, "emissionRate 30 is ignored"},
    };
    for (const Case& c : cases) {
        ParticleConfig config;
        std::vector<std::string> warnings;
        // Even badly chosen values leave the document well formed, so reading has to succeed in
        // each case; only the warnings tell that something was replaced.
        ASSERT_TRUE(readConfig(c.doc, config, warnings)) << c.what;
        EXPECT_TRUE(c.check(config)) << c.what;
        if (c.warning) {
            EXPECT_NE(joined(warnings).find(c.warning), std::string::npos) << c.what << ":\n"
                                                                           << joined(warnings);
        } else {
            // Here silence is the requirement: accepted spellings, unknown keys and duplicates
            // must not produce any message at all.
            EXPECT_TRUE(warnings.empty()) << c.what << ":\n" << joined(warnings);
        }
    }
}

// The pair One, OneMinusSrcAlpha expects colours already multiplied by alpha. With straight
// colours it would add too much light: a channel of 0.8 at alpha 0.25 would contribute 0.8 instead
// of 0.2. Only this pair is translated.
TEST(ParticleSettings, PremultipliedPairBecomesStraightAlpha) {
    EXPECT_EQ(blendForStraightAlpha({BlendFactor::One, BlendFactor::OneMinusSrcAlpha}), BlendFunc::normal());
    // The second pair also has One as its source, which shows that the source factor alone must
    // not trigger the change.
    for (const BlendFunc b : {BlendFunc::additive(), BlendFunc{BlendFactor::One, BlendFactor::One},
                              BlendFunc{BlendFactor::OneMinusDstColor, BlendFactor::One}}) {
        EXPECT_EQ(blendForStraightAlpha(b), b);
    }
}

// --- embedded pictures -----------------------------------------------------------

TEST(EmbeddedImage, SamplesDecodeToTheirOwnPictures) {
    struct Case {
        const char* sample;
        std::uint32_t width, height;
        int colourType;  // PNG: 3 palette, 6 RGBA
    };
    const Case cases[] = {{"sun_eat.plist", 64, 64, 3},
                          {"boom.plist", 200, 200, 3},
                          {"star_boom.plist", 64, 64, 6},
                          {"ribbon2.plist", 55, 60, 6}};
    // Keeps the pictures decoded so far, so that a sample yielding the same bytes as an earlier
    // one is noticed even if its size and colour type fit.
    std::vector<std::vector<std::uint8_t>> seen;
    for (const Case& c : cases) {
        std::vector<std::uint8_t> png;
        std::string error;
        ASSERT_TRUE(decodeEmbeddedImage(embeddedData(c.sample), png, error)) << c.sample << ": " << error;
        ASSERT_EQ(imageFormatOf(png), ImageFormat::Png) << c.sample;
        // PNG stores its numbers with the highest byte first. The casts come before the shifts
        // because a byte would otherwise be promoted to int, where shifting by 24 can reach the
        // sign bit.
        auto be32 = [&](std::size_t at) {
            return (std::uint32_t(png[at]) << 24) | (std::uint32_t(png[at + 1]) << 16) |
                   (std::uint32_t(png[at + 2]) << 8) | png[at + 3];
        };
        // The width follows the 8-byte signature and the 4-byte length and 4-byte type of the IHDR
        // chunk, hence offset 16. Height is at 20, bit depth at 24 and colour type at 25.
        EXPECT_EQ(be32(16), c.width) << c.sample;
        EXPECT_EQ(be32(20), c.height) << c.sample;
        EXPECT_EQ(png[25], c.colourType) << c.sample;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), png), 0) << c.sample;
        seen.push_back(png);
    }
}

// One decoded picture serves as the reference, is packed again in several ways, and must come back
// byte for byte from each of them.
TEST(EmbeddedImage, AcceptsGzipZlibAndPlainInAnyLayout) {
    std::vector<std::uint8_t> png;
    std::string error;
    ASSERT_TRUE(decodeEmbeddedImage(embeddedData("star_boom.plist"), png, error)) << error;
    std::string wrapped = base64(deflateBytes(png, 15));
    // The step counts the three inserted characters as well, so the first line has 60 digits and
    // later full ones 58. The second break comes after 118 digits, two into a group of four, so
    // whitespace has to be skipped inside groups too.
    for (std::size_t i = 60; i < wrapped.size(); i += 61) {
        wrapped.insert(i, "\r\n ");
    }
    std::string unpadded = base64(deflateBytes(png, 16 + 15));
    // Removes the padding, if there is any; the decoder must then work out the final bytes from
    // the length of the last group.
    while (!unpadded.empty() && unpadded.back() == '=') {
        unpadded.pop_back();
    }
    const std::string variants[] = {base64(png), base64(deflateBytes(png, 16 + 15)), wrapped, unpadded};
    for (const std::string& text : variants) {
        std::vector<std::uint8_t> out;
        EXPECT_TRUE(decodeEmbeddedImage(text, out, error)) << error;
        EXPECT_EQ(out, png);
    }
}

TEST(EmbeddedImage, RejectsCorruptTruncatedAndOversizedData) {
    const std::string ribbon = embeddedData("ribbon2.plist");
    std::string damaged = ribbon;
    // "A" is a valid base64 digit standing for six zero bits. The text therefore still decodes,
    // and the damage only comes to light in the compressed stream.
    std::fill(damaged.begin() + 40, damaged.begin() + 200, 'A');
    // Just a signature and the IHDR fields, with 0x1388 = 5000 for both width and height. No pixel
    // data follows, so the refusal has to come from the header alone.
    std::vector<std::uint8_t> hugePng = {0x89, 'P', 'N',  'G',  0x0D, 0x0A, 0x1A, 0x0A, 0,    0,
                                         0,    13,  'I',  'H',  'D',  'R',  0,    0,    0x13, 0x88,
                                         0,    0,   0x13, 0x88, 8,    6,    0,    0,    0};
    // An application segment, then a baseline frame header of 16384 x 16384.
    const std::vector<std::uint8_t> hugeJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0,    4, 'J', 'F', 0xFF, 0xC0, 0,
                                                11,   8,    0x40, 0,    0x40, 0, 1,   1,   0x11, 0};
    // Big-endian, one directory of two entries: width (short), length (long).
    const std::vector<std::uint8_t> hugeTiff = {'M', 'M', 0, 0x2A, 0, 0,    0,    8,    0, 2, 1, 0, 0,
                                                3,   0,   0, 0,    1, 0xFF, 0xFF, 0,    0, 1, 1, 0, 4,
                                                0,   0,   0, 1,    0, 0,    0xFF, 0xFF, 0, 0, 0, 0};
    // In the TIFF bytes above, the width is a short and fills the first two bytes of its four-byte
    // value field, while the length is a long and fills all four. Both come to 65535 only if the
    // field type is respected.
    struct Case {
        const char* what;
        std::string text;
        const char* expected;
    };
    // The truncated text is cut at a multiple of four: a size of 1002 would give 501, then 500.
    // That keeps base64 groups whole, so the compressed stream is what ends early. "QUJDR" is one
    // full group plus a single digit, whose six bits cannot make a byte. The last row inflates to
    // one byte over the limit from a small input, so the output has to be bounded while inflating.
    const Case cases[] = {
        {"truncated base64", ribbon.substr(0, ribbon.size() / 2 / 4 * 4), "truncated"},
        {"corrupt stream", damaged, "corrupt"},
        {"not base64", "@@@@", "not base64"},
        {"half a group", "QUJDR", "middle of a base64 group"},
        {"only whitespace", " \n ", "empty"},
        {"not an image", base64({'h', 'e', 'l', 'l', 'o'}), "not a PNG, TIFF or JPEG"},
        {"image too large", base64(hugePng), "at most 4096"},
        // JPEG and TIFF are bounded by their headers too, before any decoder.
        {"JPEG too large", base64(hugeJpeg), "16384 x 16384 pixels by its header"},
        {"JPEG without a frame", base64({0xFF, 0xD8, 0xFF, 0xD9}), "without its frame header"},
        {"TIFF too large", base64(hugeTiff), "65535 x 65535 pixels by its header"},
        {"TIFF without a size", base64({'I', 'I', 0x2A, 0, 8, 0, 0, 0, 0, 0}), "gives no size"},
        {"decompression bomb",
         base64(deflateBytes(std::vector<std::uint8_t>(kEmbeddedImageMaxBytes + 1), 15)),
         "larger than 16 MiB"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> out;
        std::string error;
        EXPECT_FALSE(decodeEmbeddedImage(c.text, out, error)) << c.what;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
}

// Only the last component of the texture name is kept, with both slash and backslash as
// separators, and it is placed in the directory of the plist. Thus "/abs/dir/spark.png" beside
// "fx/fire.plist" becomes "fx/spark.png". A name that is empty or ends in ".." gives an empty path
// instead of a directory.
TEST(EmbeddedImage, TextureNamesStayInsideTheAssets) {
    // The inner pair holds the plist path and the texture name, in the order particleTexturePath
    // takes them; the outer second is the expected path.
    const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
        {{"fire.plist", "fire.png"}, "fire.png"},
        {{"fx/fire.plist", "fire.png"}, "fx/fire.png"},
        {{"fire.plist", "../../etc/passwd"}, "passwd"},
        {{"fire.plist", "C:\\art\\spark.png"}, "spark.png"},
        {{"fx/fire.plist", "/abs/dir/spark.png"}, "fx/spark.png"},
        {{"fire.plist", "images/.."}, ""},
        {{"fire.plist", ""}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(particleTexturePath(c.first.first, c.first.second), c.second) << c.first.second;
    }
}
