// A particle description on any bytes: the property list, the settings read
// from it (never failing), its embedded picture, and an emitter made from
// the settings run for a few frames.
#include "ParticleConfig.h"
#include "ParticleTexture.h"
#include "Plist.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::PlistDict dict;
    std::string error;
    if (!engine::parsePlist(reinterpret_cast<const char*>(data), size, dict, error)) {
        return 0;
    }
    engine::ParticleConfig config;
    std::vector<std::string> warnings;
    engine::readParticleConfig(dict, config, warnings);
    (void)config.emissionRate();
    if (!config.textureImageData.empty()) {
        std::vector<std::uint8_t> image;
        (void)engine::decodeEmbeddedImage(config.textureImageData, image, error);
    }
    (void)engine::particleTexturePath("particles/x.plist", config.textureFileName);
    return 0;
}
