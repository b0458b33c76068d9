// Mapping of a description's keys to particle settings.
// Index: value kinds and decimals (kindName, parseDecimal, formatNumber);
// KeyReader, a key by kind with its warnings (number, boolean, string,
// requireCore); blending (readBlend, blendFactorFromCode,
// blendForStraightAlpha); readParticleConfig, every key in turn.
#include "ParticleConfig.h"

#include "Plist.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>

namespace engine {
namespace {

// The names are written as tags, the way they appear in the description, for use in warnings. The
// last return covers a value outside the enumeration.
const char* kindName(PlistValue::Kind kind) {
    switch (kind) {
        case PlistValue::Kind::Real:
            return "<real>";
        case PlistValue::Kind::Integer:
            return "<integer>";
        case PlistValue::Kind::String:
            return "<string>";
        case PlistValue::Kind::Bool:
            return "<true/> or <false/>";
        case PlistValue::Kind::Data:
            return "<data>";
        case PlistValue::Kind::Date:
            return "<date>";
        case PlistValue::Kind::Array:
            return "<array>";
        case PlistValue::Kind::Dict:
            return "<dict>";
    }
    return "a value";
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A decimal number: optional sign, digits with an optional fraction, an
// optional exponent. No hex, no nan or inf. Surrounding whitespace is allowed.
bool parseDecimal(const std::string& text, double& out) {
    // The text is checked by hand first and only then converted. b and e close in on it from both
    // sides past the whitespace; out is written only on success.
    std::size_t b = 0, e = text.size();
    while (b < e && isSpace(text[b])) {
        ++b;
    }
    while (e > b && isSpace(text[e - 1])) {
        --e;
    }
    std::size_t i = b;
    if (i < e && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    // The sign is left out of the part handed to the stream and applied at the end, so " -2.5 " is
    // read as 2.5 and then negated.
    const std::size_t numberStart = i;
    std::size_t digits = 0;
    for (; i < e && text[i] >= '0' && text[i] <= '9'; ++i) {
        ++digits;
    }
    if (i < e && text[i] == '.') {
        for (++i; i < e && text[i] >= '0' && text[i] <= '9'; ++i) {
            ++digits;
        }
    }
    // Digits on either side of the point count together, so "5." and ".5" pass while "." and "-"
    // fail.
    if (digits == 0) {
        return false;
    }
    if (i < e && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < e && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        std::size_t expDigits = 0;
        for (; i < e && text[i] >= '0' && text[i] <= '9'; ++i) {
            ++expDigits;
        }
        // An exponent mark needs at least one digit after it: "1e3" passes, "1e" and "1e+" do not.
        if (expDigits == 0) {
            return false;
        }
    }
    // Anything left over makes the whole text unusable: "12px" is refused, not read as 12, and
    // "0x10" stops at the x.
    if (i != e) {
        return false;
    }
    // Read in the classic locale, whatever the C locale is (the digits are
    // checked above; not every standard library has from_chars for double).
    std::istringstream in(std::string(text.data() + numberStart, text.data() + e));
    in.imbue(std::locale::classic());
    double v = 0;
    in >> v;
    // Well-formed digits can still be out of range, as in "1e999", and are refused here.
    if (in.fail() || !in.eof() || !std::isfinite(v)) {
        return false;
    }
    out = (b < e && text[b] == '-') ? -v : v;
    return true;
}

// Six significant digits are enough for warnings: 0.5 prints as 0.5, 1234567 as 1.23457e+06. The
// settings themselves never pass through here.
std::string formatNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Reads one key at a time and turns each unusable value into a warning plus the answer "missing",
// so the caller's default stays in place and reading goes on. It holds references only, so the
// dictionary and the warning list must outlive it.
class KeyReader {
public:
    KeyReader(const PlistDict& dict, std::vector<std::string>& warnings)
        : m_dict(dict), m_warnings(warnings) {}

    // A numeric setting; false (with a warning for an unusable value) when
    // the key counts as missing.
    bool number(const char* key, double& out) {
        // An absent key is no warning here; requireCore reports the ones that matter.
        const PlistValue* v = lookUp(key);
        if (!v) {
            return false;
        }
        switch (v->kind) {
            case PlistValue::Kind::Real:
            case PlistValue::Kind::Integer:
            case PlistValue::Kind::String: {
                // The three kinds share one parser, so a number is held to the same form whichever
                // tag it was written with. A string that parses is accepted with a note, since it
                // should have been a number.
                if (parseDecimal(v->text, out)) {
                    if (v->kind == PlistValue::Kind::String) {
                        m_warnings.push_back("line " + std::to_string(v->line) + ": \"" + key +
                                             "\" holds a number written as <string>; read as " +
                                             formatNumber(out));
                    }
                    return true;
                }
                // An empty or all-whitespace text gets its own wording, because quoting it would
                // show nothing useful.
                bool blank = true;
                for (char c : v->text) {
                    blank = blank && isSpace(c);
                }
                warn(key, *v,
                     blank ? std::string("empty ") + kindName(v->kind)
                           : "unreadable number \"" + shorten(v->text) + "\"");
                return false;
            }
            case PlistValue::Kind::Bool:
                // A truth value stands for 1 or 0, without a warning.
                out = v->boolean ? 1 : 0;
                return true;
            default:
                warn(key, *v, std::string("holds ") + kindName(v->kind));
                return false;
        }
    }

    // A numeric setting read into a float, left unchanged when missing.
    void number(const char* key, float& out) {
        // Reading into a local double first keeps the default in out when the key is missing or
        // unusable. The type of the argument picks the overload: a float setting comes here, a
        // double goes to the one that reports success.
        double v = 0;
        if (number(key, v)) {
            out = static_cast<float>(v);
        }
    }

    bool boolean(const char* key, bool& out) {
        const PlistValue* v = lookUp(key);
        if (!v) {
            return false;
        }
        // A real truth value is taken as it is. Otherwise the key is read as a number and anything
        // but 0 is true, so 1 and "1" both switch it on; number gives the warnings for other
        // kinds.
        if (v->kind == PlistValue::Kind::Bool) {
            out = v->boolean;
            return true;
        }
        double n = 0;
        if (number(key, n)) {
            out = n != 0;
            return true;
        }
        return false;
    }

    bool string(const char* key, std::string& out) {
        const PlistValue* v = lookUp(key);
        if (!v) {
            return false;
        }
        // No conversion is made: a number under a text key is reported and out keeps its value.
        if (v->kind == PlistValue::Kind::String) {
            out = v->text;
            return true;
        }
        warn(key, *v, std::string("holds ") + kindName(v->kind) + " instead of <string>");
        return false;
    }

    // Tells whether the key is present, not whether its value is usable.
    bool has(const char* key) const { return m_dict.find(key) != nullptr; }

    // Warns about a missing core key, naming a key that differs only in case.
    void requireCore(const char* key) {
        // A key that is present with a bad value has its own warning from the read, so it is not
        // also reported as missing.
        if (has(key)) {
            return;
        }
        std::string note = std::string("core key \"") + key + "\" is missing";
        if (const std::string* near = caseVariant(key)) {
            note += " (\"" + *near + "\" differs only in case)";
        }
        m_warnings.push_back(note);
    }

    // For findings about a setting as a whole, which have no single line to point to.
    void warning(std::string text) { m_warnings.push_back(std::move(text)); }

private:
    const PlistValue* lookUp(const char* key) const { return m_dict.find(key); }

    // Finds the first key of equal length that matches when case is ignored, such as
    // "MaxParticles" for "maxParticles". The pointer leads into the dictionary's own entry and is
    // null when there is none.
    const std::string* caseVariant(const char* key) const {
        const std::string k = key;
        for (const PlistEntry& e : m_dict.entries) {
            if (e.key.size() != k.size() || e.key == k) {
                continue;
            }
            bool same = true;
            for (std::size_t i = 0; i < k.size() && same; ++i) {
                // tolower is defined only for values of unsigned char and EOF, so a negative char
                // has to be converted first.
                same = std::tolower(static_cast<unsigned char>(e.key[i])) ==
                       std::tolower(static_cast<unsigned char>(k[i]));
            }
            if (same) {
                return &e.key;
            }
        }
        return nullptr;
    }

    // Keeps a long value from flooding the warning: up to 24 chars are shown whole, longer text is
    // cut there and gets dots.
    static std::string shorten(const std::string& text) {
        return text.size() <= 24 ? text : text.substr(0, 24) + "...";
    }

    // The message promises that the value counts as missing, so a caller must return false after
    // it.
    void warn(const char* key, const PlistValue& v, const std::string& what) {
        m_warnings.push_back("line " + std::to_string(v.line) + ": \"" + key + "\" " + what +
                             "; treated as missing");
    }

    const PlistDict& m_dict;
    std::vector<std::string>& m_warnings;
};

// A count or code: read as a float, truncated toward zero.
bool code(KeyReader& r, const char* key, double& out) {
    if (!r.number(key, out)) {
        return false;
    }
    // 2.9 becomes 2 and -0.5 becomes zero. The result stays a double so that callers can check its
    // range before converting to int.
    out = std::trunc(out);
    return true;
}

void readBlend(KeyReader& r, ParticleConfig& c) {
    double src = 0, dst = 0;
    const bool hasSrc = code(r, "blendFuncSource", src);
    const bool hasDst = code(r, "blendFuncDestination", dst);
    bool additive = false;
    // blendAdditive counts only when neither code key is present; a code key with a bad value
    // still rules it out. If blendAdditive is missing or unusable too, the code below reports both
    // core keys and keeps the normal blend.
    if (!r.has("blendFuncSource") && !r.has("blendFuncDestination") && r.boolean("blendAdditive", additive)) {
        c.blend = additive ? BlendFunc::additive() : BlendFunc::normal();
        return;
    }
    r.requireCore("blendFuncSource");
    r.requireCore("blendFuncDestination");
    BlendFunc blend = BlendFunc::normal();
    // A missing code is fine and leaves that half at its default. The size test comes first
    // because converting a double that does not fit into an int is undefined.
    const bool srcOk =
        !hasSrc || (std::fabs(src) < 1e6 && blendFactorFromCode(static_cast<int>(src), true, blend.src));
    const bool dstOk =
        !hasDst || (std::fabs(dst) < 1e6 && blendFactorFromCode(static_cast<int>(dst), false, blend.dst));
    if (!srcOk || !dstOk) {
        r.warning("blend codes " + formatNumber(hasSrc ? src : 770) + ", " +
                  formatNumber(hasDst ? dst : 771) + " are not a valid pair; using 770, 771");
        // One good half may already have been stored, so both are reset; a valid code is not
        // combined with a default for a bad one.
        blend = BlendFunc::normal();
    } else if (hasSrc && static_cast<int>(src) == 776) {
        r.warning("source blend 776 (SRC_ALPHA_SATURATE) is not supported; using 770");
    }
    c.blend = blend;
}

}  // namespace

// Particles per second that keep the emitter full: 100 particles living 2 seconds need 50. An
// emitter without particles gives 0 even if its rate is unlimited, and the unlimited case is
// answered before the division.
double ParticleConfig::emissionRate() const {
    if (maxParticles <= 0) {
        return 0;
    }
    if (unlimitedRate()) {
        return HUGE_VAL;
    }
    return maxParticles / lifespan;
}

// Accepts OpenGL's numeric blend codes: 0, 1 and 0x0300 to 0x0307, which are 768 to 775. The cast
// relies on BlendFactor using the same numbers. On false, out is left as it was.
bool blendFactorFromCode(int code, bool isSource, BlendFactor& out) {
    switch (code) {
        case 0:
        case 1:
        case 0x0300:
        case 0x0301:
        case 0x0302:
        case 0x0303:
        case 0x0304:
        case 0x0305:
        case 0x0306:
        case 0x0307:
            out = static_cast<BlendFactor>(code);
            return true;
        case 0x0308:
            // SRC_ALPHA_SATURATE: a source factor only; the renderer has no
            // such factor, so the nearest one stands in.
            if (isSource) {
                out = BlendFactor::SrcAlpha;
                return true;
            }
            // As a destination the code is refused, which makes readBlend drop the pair.
            return false;
        default:
            return false;
    }
}

// One with OneMinusSrcAlpha expects colours already multiplied by their alpha. With straight alpha
// it would add the full colour of see-through pixels, so the normal blend takes its place; other
// pairs pass unchanged.
BlendFunc blendForStraightAlpha(BlendFunc blend) {
    if (blend.src == BlendFactor::One && blend.dst == BlendFactor::OneMinusSrcAlpha) {
        return BlendFunc::normal();
    }
    return blend;
}

// Fills c from the dictionary and never fails: what is missing or unusable keeps its default, and
// the findings are appended to warnings without clearing it. The particle count and lifespan must
// be read before the end, where the rate derived from them is compared with emissionRate.
void readParticleConfig(const PlistDict& dict, ParticleConfig& c, std::vector<std::string>& warnings) {
    // Starts from defaults so that nothing from an earlier use of c shows through.
    c = ParticleConfig();
    KeyReader r(dict, warnings);
    double v = 0;

    r.requireCore("maxParticles");
    if (code(r, "maxParticles", v)) {
        // The limits are applied while the value is still a double, so 1e12 is capped before the
        // cast to int could go out of range.
        if (v < 0) {
            r.warning("maxParticles " + formatNumber(v) + " is negative; using 0");
            v = 0;
        } else if (v > kMaxParticleCapacity) {
            r.warning("maxParticles " + formatNumber(v) + " is capped at " +
                      std::to_string(kMaxParticleCapacity));
            v = kMaxParticleCapacity;
        }
        c.maxParticles = static_cast<int>(v);
    }

    r.requireCore("particleLifespan");
    r.number("particleLifespan", c.lifespan);
    r.number("particleLifespanVariance", c.lifespanVariance);
    r.requireCore("duration");
    // Each negative duration becomes exactly -1, so -0.5 and -3 end up the same; 0 stays 0.
    if (r.number("duration", c.duration) && c.duration < 0) {
        c.duration = -1;
    }

    r.requireCore("emitterType");
    if (code(r, "emitterType", v)) {
        // 0 needs no assignment because it names the default mode; other codes keep that default
        // too, with a warning.
        if (v == 1) {
            c.mode = EmitterMode::Radius;
        } else if (v != 0) {
            r.warning("emitterType " + formatNumber(v) + " is neither 0 nor 1; using gravity mode");
        }
    }

    r.number("angle", c.angle);
    r.number("angleVariance", c.angleVariance);
    r.number("sourcePositionVariancex", c.sourceVarianceX);
    r.number("sourcePositionVariancey", c.sourceVarianceY);
    r.number("sourcePositionx", c.sourceX);
    r.number("sourcePositiony", c.sourceY);
    if (code(r, "positionType", v)) {
        if (v == 1) {
            c.positionType = ParticlePositionType::Relative;
        } else if (v == 2) {
            c.positionType = ParticlePositionType::Grouped;
        } else if (v != 0) {
            r.warning("positionType " + formatNumber(v) + " is not 0, 1 or 2; using free");
        }
    }

    r.number("speed", c.speed);
    r.number("speedVariance", c.speedVariance);
    r.number("gravityx", c.gravityX);
    r.number("gravityy", c.gravityY);
    r.number("radialAcceleration", c.radialAccel);
    r.number("radialAccelVariance", c.radialAccelVariance);
    r.number("tangentialAcceleration", c.tangentialAccel);
    r.number("tangentialAccelVariance", c.tangentialAccelVariance);
    // The result can be ignored, since a failed read leaves the default.
    r.boolean("rotationIsDir", c.rotationIsDir);

    r.number("maxRadius", c.maxRadius);
    r.number("maxRadiusVariance", c.maxRadiusVariance);
    r.number("minRadius", c.minRadius);
    r.number("minRadiusVariance", c.minRadiusVariance);
    r.number("rotatePerSecond", c.rotatePerSecond);
    r.number("rotatePerSecondVariance", c.rotatePerSecondVariance);

    r.requireCore("startParticleSize");
    r.number("startParticleSize", c.startSize);
    r.number("startParticleSizeVariance", c.startSizeVariance);
    r.number("finishParticleSize", c.finishSize);
    r.number("finishParticleSizeVariance", c.finishSizeVariance);
    r.number("rotationStart", c.rotationStart);
    r.number("rotationStartVariance", c.rotationStartVariance);
    r.number("rotationEnd", c.rotationEnd);
    r.number("rotationEndVariance", c.rotationEndVariance);

    static const char* const kChannels[4] = {"Red", "Green", "Blue", "Alpha"};
    // Of the colour keys only the two alphas are core; a missing red, green or blue is not
    // reported.
    r.requireCore("startColorAlpha");
    r.requireCore("finishColorAlpha");
    for (int i = 0; i < 4; ++i) {
        const std::string ch = kChannels[i];
        // Key names are put together from prefix and channel, for instance "startColorRed" for i =
        // 0, so the order of kChannels fixes which array element is which. The temporary string
        // lives until the call ends, which is as long as c_str is needed.
        r.number(("startColor" + ch).c_str(), c.startColor[i]);
        r.number(("startColorVariance" + ch).c_str(), c.startColorVariance[i]);
        r.number(("finishColor" + ch).c_str(), c.finishColor[i]);
        r.number(("finishColorVariance" + ch).c_str(), c.finishColorVariance[i]);
    }

    readBlend(r, c);

    // Both are read before the test, so that each gets its value or its own warning. A key of the
    // wrong kind counts as absent here.
    const bool hasName = r.string("textureFileName", c.textureFileName);
    const bool hasData = r.string("textureImageData", c.textureImageData);
    if (!hasName && !hasData) {
        r.warning("neither \"textureFileName\" nor \"textureImageData\" is present");
    }

    if (code(r, "yCoordFlipped", v)) {
        // -1 is the only value that sets the flag; 1 is the default and passes silently.
        if (v == -1) {
            c.yFlipped = true;
        } else if (v != 1) {
            r.warning("yCoordFlipped " + formatNumber(v) + " is neither 1 nor -1; using 1");
        }
    }
    r.string("configName", c.configName);

    // The stated rate is only checked, never stored. The tests before the comparison make sure the
    // derived rate is finite and not from an empty emitter. The tolerance is a thousandth: for a
    // derived 50, a stated 50.04 passes and 50.1 is reported.
    if (r.number("emissionRate", v) && c.maxParticles > 0 && !c.unlimitedRate() &&
        std::fabs(v - c.emissionRate()) > 1e-3 * c.emissionRate()) {
        r.warning(
            "emissionRate " + formatNumber(v) +
            " is ignored; the rate is maxParticles / particleLifespan = " + formatNumber(c.emissionRate()));
    }
}

}  // namespace engine
