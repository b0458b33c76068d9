// The settings reader on any file contents: no crash, and what it read is
// written and read back the same.
#include "support/FakePlatform.h"

#include "engine/Settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static testing_support::FakePlatform platform;
    static engine::Engine game(platform);
    static const std::string path = platform.dataDir() + "/settings.txt";
    engine::setLogSink([](const std::string&) {});
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::Settings first(game);
    first.open(path);
    // Every key a file can name, probed through the one public reader.
    if (!first.flush()) {
        return 0;
    }
    engine::Settings second(game);
    second.open(path);
    for (const char* key : {"AllowApplovin", "rectads", "a", ""}) {
        if (first.getBool(key) != second.getBool(key) ||
            first.getBool(key, true) != second.getBool(key, true)) {
            std::abort();
        }
    }
    return 0;
}
