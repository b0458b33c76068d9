// What the benchmarks share: a headless engine with one scene and one layer,
// pictures made in memory, and particle descriptions written to a temporary
// folder.
#pragma once

#include "backends/headless/HeadlessPlatform.h"
#include "backends/sdlrender/SdlImage.h"
#include "engine/Engine.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace bench {

/// A w x h picture: a soft-edged disc of colour c (alpha falls off to the
/// rim), so blending does real work.
inline engine::ImageData discImage(int w, int h, engine::Color4B c) {
    engine::ImageData img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
            const float d = dx * dx + dy * dy;
            const float a = d >= 1 ? 0.0f : d < 0.6f ? 1.0f : (1 - d) / 0.4f;
            std::uint8_t* p = &img.rgba[static_cast<std::size_t>((y * w + x) * 4)];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = static_cast<std::uint8_t>(a * c.a);
        }
    }
    return img;
}

inline std::shared_ptr<engine::Texture> discTexture(int w, int h, engine::Color4B c,
                                                    const std::string& name) {
    return std::make_shared<engine::Texture>(discImage(w, h, c), name);
}

/// A folder under TMPDIR, removed with everything in it.
struct TempDir {
    std::string path;
    TempDir() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/qchef-bench-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

/// Writes a gravity emitter holding `particles` live particles once warm
/// (life 1 s, emission rate = particles per second, for ever) and its
/// picture into dir; returns the description's file name.
inline std::string writeParticleFile(const std::string& dir, int particles, bool additive) {
    const std::string picture = "bench_spark.png";
    if (!std::filesystem::exists(dir + "/" + picture) &&
        !backends::savePng(discImage(24, 24, {255, 220, 160, 255}), dir + "/" + picture)) {
        return {};
    }
    const std::string name =
        std::string("bench_") + (additive ? "add" : "normal") + std::to_string(particles) + ".plist";
    std::ofstream out(dir + "/" + name);
    auto real = [&](const char* key, double v) {
        out << "<key>" << key << "</key><real>" << v << "</real>\n";
    };
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    real("maxParticles", particles);
    real("particleLifespan", 1.0);
    real("particleLifespanVariance", 0);
    real("duration", -1);
    real("emitterType", 0);
    real("angle", 90);
    real("angleVariance", 40);
    real("speed", 120);
    real("speedVariance", 30);
    real("gravityx", 0);
    real("gravityy", -80);
    real("radialAcceleration", 10);
    real("radialAccelVariance", 5);
    real("tangentialAcceleration", 15);
    real("tangentialAccelVariance", 5);
    real("sourcePositionVariancex", 20);
    real("sourcePositionVariancey", 5);
    real("startParticleSize", 24);
    real("startParticleSizeVariance", 6);
    real("finishParticleSize", 8);
    real("finishParticleSizeVariance", 2);
    real("rotationStart", 0);
    real("rotationStartVariance", 90);
    real("rotationEnd", 180);
    real("rotationEndVariance", 90);
    real("startColorRed", 1);
    real("startColorGreen", 0.8);
    real("startColorBlue", 0.3);
    real("startColorAlpha", 1);
    real("startColorVarianceRed", 0);
    real("startColorVarianceGreen", 0.1);
    real("startColorVarianceBlue", 0.1);
    real("startColorVarianceAlpha", 0);
    real("finishColorRed", 1);
    real("finishColorGreen", 0.2);
    real("finishColorBlue", 0);
    real("finishColorAlpha", 0);
    real("blendFuncSource", 770);
    real("blendFuncDestination", additive ? 1 : 771);
    out << "<key>textureFileName</key><string>" << picture << "</string>\n</dict>\n</plist>\n";
    return out ? name : std::string();
}

/// A headless engine running one scene with one layer to fill.
struct BenchEngine {
    backends::HeadlessPlatform platform;
    engine::Engine engine{platform};
    engine::Layer* layer = nullptr;

    BenchEngine() {
        auto scene = engine::Scene::create("Bench");
        layer = scene->addChild(std::make_unique<engine::Layer>());
        engine.scenes().runWithScene(std::move(scene));
        backends::HeadlessPlatform::stepFrames(engine, 1);
    }
};

}  // namespace bench
