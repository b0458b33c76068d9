// The settings of one particle description, read from its property list with
// the defaults and tolerances real files need: numbers written as <real> or
// <integer>, missing keys as zero (blend keys as normal transparency), bad
// values replaced with a warning.
#pragma once

#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"

#include <string>
#include <vector>

namespace engine {

struct PlistDict;

enum class EmitterMode { Gravity, Radius };

/// Capacity above this is capped (quads with 16-bit indices stay in range).
constexpr int kMaxParticleCapacity = 10000;

struct ParticleConfig {
    // Emitter and emission.
    int maxParticles = 0;
    double lifespan = 0;
    double lifespanVariance = 0;
    double duration = 0;  // negative: for ever
    EmitterMode mode = EmitterMode::Gravity;
    float angle = 0, angleVariance = 0;
    float sourceVarianceX = 0, sourceVarianceY = 0;
    float sourceX = 0, sourceY = 0;
    ParticlePositionType positionType = ParticlePositionType::Free;

    // Gravity mode.
    float speed = 0, speedVariance = 0;
    float gravityX = 0, gravityY = 0;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;
    bool rotationIsDir = false;

    // Radius mode. maxRadius is the distance at birth, minRadius at death.
    float maxRadius = 0, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    // Appearance. Colours are RGBA in 0..1.
    float startSize = 0, startSizeVariance = 0;
    float finishSize = 0, finishSizeVariance = 0;
    float rotationStart = 0, rotationStartVariance = 0;
    float rotationEnd = 0, rotationEndVariance = 0;
    float startColor[4] = {0, 0, 0, 0};
    float startColorVariance[4] = {0, 0, 0, 0};
    float finishColor[4] = {0, 0, 0, 0};
    float finishColorVariance[4] = {0, 0, 0, 0};

    // Drawing.
    BlendFunc blend = BlendFunc::normal();
    std::string textureFileName;
    std::string textureImageData;
    /// The file's y-related values were written for a y-down space: drawn
    /// offsets are mirrored vertically.
    bool yFlipped = false;
    std::string configName;

    /// Particles per second: maxParticles / lifespan. A lifespan of 0 or
    /// less means every free slot is filled at once (unlimitedRate(); the
    /// rate is then infinite).
    double emissionRate() const;
    bool unlimitedRate() const { return lifespan <= 0; }
    bool emitsForever() const { return duration < 0; }
};

/// Fills config from a description's dictionary. Never fails: what is
/// missing or unreadable takes its default, and each such case adds one
/// entry to warnings.
void readParticleConfig(const PlistDict& dict, ParticleConfig& config, std::vector<std::string>& warnings);

/// Turns a blend code from a file into a factor; false for codes that are
/// not blend factors.
bool blendFactorFromCode(int code, bool isSource, BlendFactor& out);

/// Textures are straight alpha in this engine: the premultiplied pair
/// (ONE, ONE_MINUS_SRC_ALPHA) becomes (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) so
/// that fading alpha still fades the particle.
BlendFunc blendForStraightAlpha(BlendFunc blend);

}  // namespace engine
