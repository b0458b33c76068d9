// The particle system node: loads a description, runs its emitter once per
// frame and draws one textured quad per living particle.
#include "engine/ParticleSystem.h"

#include "ParticleConfig.h"
#include "ParticleEmitter.h"
#include "ParticleTexture.h"
#include "Plist.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"

#include <cmath>
#include <exception>
#include <vector>

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Adding 0.5 before the cast rounds to the nearest step: 0.5 becomes 128.0 and gives 128, while
// 1.0 becomes 255.5 and is capped at 255. The limits are tested on the float because casting a
// value outside the byte's range is undefined.
std::uint8_t toByte(float v) {
    const float scaled = v * 255.0f + 0.5f;
    return scaled <= 0 ? 0 : (scaled >= 255 ? 255 : static_cast<std::uint8_t>(scaled));
}

// Reads the description through the platform, refusing anything that is
// not a file or too large to be one.
bool readDescription(const std::string& path, std::vector<std::uint8_t>& out, std::string& error) {
    std::string why;
    if (!Engine::get().platform().readAsset(path, kPlistMaxBytes, out, why)) {
        // The reason is worded to complete "file is ...", and create() puts the description's name
        // in front of the whole.
        error = "file is " + why;
        return false;
    }
    return true;
}

// An image entry holding only line breaks or indentation counts as no image, so loadTexture
// reports it as absent instead of trying to decode it.
bool hasNonSpace(const std::string& s) {
    for (char c : s) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            return true;
        }
    }
    return false;
}

// The named file first, then the embedded image (the order effects were
// made with). source tells where a newly loaded picture came from.
std::shared_ptr<Texture> loadTexture(TextureCache& cache, const std::string& plistFile,
                                     const ParticleConfig& config, std::string& source, std::string& error) {
    const std::string& name = config.textureFileName;
    const std::string path = particleTexturePath(plistFile, name);
    std::string fileProblem;
    if (!path.empty()) {
        // Asked before load(), since afterwards a picture just read can't be told from one already
        // cached. A cached one leaves source empty, so load() writes no texture note for it.
        const bool known = cache.contains(path);
        std::string why;
        if (std::shared_ptr<Texture> t = cache.load(path, why)) {
            if (!t->isPlaceholder()) {
                if (!known) {
                    source = path == name ? "from file" : "from file \"" + path + "\"";
                }
                return t;
            }
        } else if (why != "missing") {
            // A merely missing file is not kept as a problem, because the last branch below has
            // its own wording for that. Other reasons are remembered but reported only if no
            // embedded image exists either.
            fileProblem = "texture file \"" + path + "\" is " + why;
        }
    }
    if (hasNonSpace(config.textureImageData)) {
        // Keyed by description too: editors give different images one name.
        const std::string key = "embedded:" + plistFile + ":" + name;
        // A known key skips decoding the text again, which is why the byte list passed here is
        // empty.
        if (cache.contains(key)) {
            return cache.fromBytes(key, {});
        }
        std::vector<std::uint8_t> image;
        std::string why;
        if (!decodeEmbeddedImage(config.textureImageData, image, why)) {
            error = "embedded image of texture \"" + name + "\" is unusable: " + why;
            return nullptr;
        }
        std::shared_ptr<Texture> t = cache.fromBytes(key, image, kEmbeddedImageMaxSide);
        if (!t) {
            error = "embedded image of texture \"" + name + "\" does not decode";
            return nullptr;
        }
        if (t->width() > kEmbeddedImageMaxSide || t->height() > kEmbeddedImageMaxSide) {
            error = "embedded image of texture \"" + name + "\" is larger than " +
                    std::to_string(kEmbeddedImageMaxSide) + " pixels a side";
            return nullptr;
        }
        source = "from its embedded image";
        return t;
    }
    // The most specific reason wins: a file that was there but unusable, then a name that yields
    // no path, then a path without a usable picture.
    if (!fileProblem.empty()) {
        error = fileProblem + " and no image is embedded";
    } else if (path.empty()) {
        error = name.empty() ? "names no texture and embeds no image"
                             : "texture name \"" + name + "\" is not a file name and no image is embedded";
    } else {
        error = "texture \"" + name + "\" is not in the assets" +
                (path == name ? "" : " (\"" + path + "\")") + " and no image is embedded";
    }
    return nullptr;
}

}  // namespace

// A null emitter marks the empty system, and the methods below test for it. The blend, position
// type and flip are copies taken at load, so the setters change them here and leave the emitter's
// own config as it was read.
struct ParticleSystem::Impl {
    std::unique_ptr<ParticleEmitter> emitter;
    // Quads carry only a raw pointer to the picture, so this reference must outlive their drawing.
    std::shared_ptr<Texture> texture;
    BlendFunc blend = BlendFunc::normal();
    ParticlePositionType positionType = ParticlePositionType::Free;
    bool yFlipped = false;
    std::vector<DrawQuad> quads;  // the last frame's, kept for their storage
};

ParticleSystem::ParticleSystem() : m_impl(std::make_unique<Impl>()) {
    setSimulates(true);
}

// Defaulted here because destroying the owned Impl needs its complete type.
ParticleSystem::~ParticleSystem() = default;

// A failed load still returns a system, an empty one, so callers need no null check. Exceptions
// end up in the same log line as ordinary errors.
std::unique_ptr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    std::unique_ptr<ParticleSystem> system(new ParticleSystem());
    std::string error;
    bool ok = false;
    try {
        ok = system->load(plistFile, error);
    } catch (const std::exception& e) {
        error = std::string("loading failed: ") + e.what();
    } catch (...) {
        error = "loading failed";
    }
    if (!ok) {
        // Drops what load() may have stored before an exception, such as a texture set just before
        // creating the emitter threw.
        system->m_impl = std::make_unique<Impl>();
        log("particles \"%s\": %s; the system stays empty", plistFile.c_str(), error.c_str());
    }
    return system;
}

// Whatever can refuse the description works on locals first; the members are filled only once a
// texture is in hand.
bool ParticleSystem::load(const std::string& plistFile, std::string& error) {
    Engine& engine = Engine::get();
    std::vector<std::uint8_t> bytes;
    if (!readDescription(engine.assetPath(plistFile), bytes, error)) {
        return false;
    }
    PlistDict dict;
    std::string why;
    if (!parsePlist(reinterpret_cast<const char*>(bytes.data()), bytes.size(), dict, why)) {
        error = "not a readable property list: " + why;
        return false;
    }
    // readParticleConfig() never fails and would turn an empty dictionary into a system made of
    // defaults, so that case is refused here.
    if (dict.entries.empty()) {
        error = "the description holds no settings";
        return false;
    }
    ParticleConfig config;
    std::vector<std::string> warnings;
    readParticleConfig(dict, config, warnings);
    std::string source;
    std::shared_ptr<Texture> texture = loadTexture(engine.textures(), plistFile, config, source, error);
    if (!texture) {
        return false;
    }

    m_impl->texture = std::move(texture);
    m_impl->blend = blendForStraightAlpha(config.blend);
    m_impl->positionType = config.positionType;
    m_impl->yFlipped = config.yFlipped;
    // The emitter copies the config and caps its capacity, so later reads must go through
    // emitter->config() and not this local.
    m_impl->emitter = std::make_unique<ParticleEmitter>(config);
    // Where the editor's stage had the emitter; callers normally move it.
    setPosition(config.sourceX, config.sourceY);

    // With a cached texture and no warnings nothing is logged. Otherwise the parts join as:
    // particles "a.plist": texture "p.png" from file; 2 warnings: first; second.
    if (!source.empty() || !warnings.empty()) {
        std::string line = "particles \"" + plistFile + "\":";
        if (!source.empty()) {
            line += " texture \"" + config.textureFileName + "\" " + source;
        }
        if (!warnings.empty()) {
            line += (source.empty() ? " " : "; ") + std::to_string(warnings.size()) +
                    (warnings.size() == 1 ? " warning: " : " warnings: ");
            for (std::size_t i = 0; i < warnings.size(); ++i) {
                line += (i ? "; " : "") + warnings[i];
            }
        }
        // Where the texture came from is a debug note; a damaged value is a
        // warning, as in any other damaged file.
        if (warnings.empty()) {
            // The line contains text from the file, so it is passed as an argument and never as
            // the format string.
            logDebug("%s", line.c_str());
        } else {
            log("%s", line.c_str());
        }
    }
    return true;
}

// Only changes the limit: an emitter that has already stopped stays stopped until resetSystem().
// Negative values are stored as -1, for ever.
void ParticleSystem::setDuration(float seconds) {
    if (m_impl->emitter) {
        m_impl->emitter->setDuration(seconds);
    }
}

float ParticleSystem::getDuration() const {
    return m_impl->emitter ? static_cast<float>(m_impl->emitter->config().duration) : 0.0f;
}

void ParticleSystem::resetSystem() {
    if (m_impl->emitter) {
        m_impl->emitter->reset();
    }
    // Runs after the emitter is cleared, so the callback sees no particles, and runs for an empty
    // system too.
    if (m_onReset) {
        m_onReset();
    }
}

void ParticleSystem::stopSystem() {
    if (m_impl->emitter) {
        m_impl->emitter->stop();
    }
}

bool ParticleSystem::isActive() const {
    return m_impl->emitter && m_impl->emitter->isActive();
}

int ParticleSystem::getParticleCount() const {
    return m_impl->emitter ? m_impl->emitter->count() : 0;
}

// The capacity after capping, not the living count: a file asking for 20000 reports 10000.
int ParticleSystem::getTotalParticles() const {
    return m_impl->emitter ? m_impl->emitter->config().maxParticles : 0;
}

bool ParticleSystem::isEmpty() const {
    return !m_impl->emitter;
}

// Turns true later than isActive() turns false, since living particles must die first. An empty
// system counts as finished.
bool ParticleSystem::isFinished() const {
    return !m_impl->emitter || m_impl->emitter->isFinished();
}

// 100 particles with a lifespan of 2 give 50 per second; a lifespan of 0 or less gives infinity.
double ParticleSystem::getEmissionRate() const {
    return m_impl->emitter ? m_impl->emitter->config().emissionRate() : 0.0;
}

// Best set before particles are born: recorded origins are not converted, and draw() reads them
// all in the current type's space.
void ParticleSystem::setPositionType(ParticlePositionType type) {
    m_impl->positionType = type;
}

ParticlePositionType ParticleSystem::getPositionType() const {
    return m_impl->positionType;
}

// getBlendFunc() returns the converted pair, which can differ from the one passed in.
void ParticleSystem::setBlendFunc(BlendFunc blend) {
    m_impl->blend = blendForStraightAlpha(blend);
}

BlendFunc ParticleSystem::getBlendFunc() const {
    return m_impl->blend;
}

const Texture* ParticleSystem::getTexture() const {
    return m_impl->texture.get();
}

const ParticleEmitter* ParticleSystem::emitter() const {
    return m_impl->emitter.get();
}

// The order matters: emissionCount() advances the clock and must run even when nothing is due,
// then newborns are added, then update() ages them along with the rest. A particle whose life is
// no longer than dt is therefore born and removed in the same call.
void ParticleSystem::simulate(double dt) {
    // Returning here also means an empty system never removes itself, although isFinished() is
    // true for it.
    if (!m_impl->emitter) {
        return;
    }
    ParticleEmitter& em = *m_impl->emitter;
    const int n = em.emissionCount(dt);
    if (n > 0) {
        // The origin is recorded in the space the position type attaches
        // particles to: the scene, the parent, or the emitter itself.
        Vec2 origin;
        if (m_impl->positionType == ParticlePositionType::Free) {
            origin = nodeToWorldTransform().apply({0, 0});
        } else if (m_impl->positionType == ParticlePositionType::Relative) {
            origin = nodeToParentTransform().apply({0, 0});
        }
        em.emit(n, origin, Engine::get().random());
    }
    em.update(dt);
    // Checked after update(), so the node leaves in the same frame as its last particle. The
    // removal stands last so that no member is used after it.
    if (m_autoRemoveOnFinish && em.isFinished() && getParent() && !isRemovalPending()) {
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& renderer, const Affine& world) {
    const ParticleEmitter* em = m_impl->emitter.get();
    const Texture* texture = m_impl->texture.get();
    // The size test also protects the divisions by width and height below.
    if (!em || em->count() == 0 || !texture || texture->width() <= 0 || texture->height() <= 0) {
        return;
    }
    // Maps a particle's recorded origin into this node's current local space.
    Affine originToLocal;
    switch (m_impl->positionType) {
        case ParticlePositionType::Free:
            originToLocal = nodeToWorldTransform();
            break;
        case ParticlePositionType::Relative:
            originToLocal = nodeToParentTransform();
            break;
        case ParticlePositionType::Grouped:
            // The zero matrix sends each origin to (0, 0), leaving just the particle's own offset.
            // It has no inverse, hence the exception below.
            originToLocal = {0, 0, 0, 0, 0, 0};
            break;
    }
    if (m_impl->positionType != ParticlePositionType::Grouped) {
        if (originToLocal.determinant() == 0) {
            return;  // scaled to nothing: no particle is visible
        }
        // The renderer gets world * local, so the node's current transform must first be undone
        // for the origin. A free particle born with the node at (100, 50) gets the local origin
        // (-30, 0) once an unrotated, unscaled node has moved to (130, 50), and so stays put in
        // the scene.
        originToLocal = originToLocal.inverse();
    }

    const float tw = static_cast<float>(texture->width());
    const float th = static_cast<float>(texture->height());
    const float yDir = m_impl->yFlipped ? -1.0f : 1.0f;
    const Color3B tint = getColor();
    const float tr = tint.r / 255.0f, tg = tint.g / 255.0f, tb = tint.b / 255.0f;
    const float opacity = getOpacity() / 255.0f;

    // Fields shared by all quads are set once; the loop changes only transform and colour.
    DrawQuad quad;
    quad.texture = texture;
    quad.source = {0, 0, texture->width(), texture->height()};
    quad.blend = m_impl->blend;
    // All of the system's quads go to the renderer in one call.
    std::vector<DrawQuad>& quads = m_impl->quads;
    quads.clear();
    for (const Particle& p : em->particles()) {
        const Vec2 o = originToLocal.apply(p.origin);
        const float cx = o.x + p.x, cy = o.y + yDir * p.y;
        // The whole picture stretched to a square of the particle's size,
        // centred on the particle and turned clockwise by its spin.
        const float kx = p.size / tw, ky = p.size / th;
        const float rad = p.spin * kDegToRad;
        const float cs = std::cos(rad), sn = std::sin(rad);
        Affine local;
        local.a = cs * kx;
        local.b = -sn * kx;
        local.c = sn * ky;
        local.d = cs * ky;
        // Chosen so that the picture's centre (tw/2, th/2) lands on (cx, cy). With no spin, width
        // 64, scale 0.25 and cx = 100, tx is 92 and the quad spans 92 to 108.
        local.tx = cx - (local.a * tw + local.c * th) * 0.5f;
        local.ty = cy - (local.b * tw + local.d * th) * 0.5f;
        quad.transform = world * local;
        // Opacity scales alpha alone, because colours here are straight and not premultiplied.
        quad.color = {toByte(p.color[0] * tr), toByte(p.color[1] * tg), toByte(p.color[2] * tb),
                      toByte(p.color[3] * opacity)};
        quads.push_back(quad);
    }
    renderer.drawQuads(quads.data(), quads.size());
}

}  // namespace engine
