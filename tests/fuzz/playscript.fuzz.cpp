// The play-script reader on any file contents: no crash, and an accepted
// script's commands carry what the runner needs.
#include "app/PlayScript.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/qchef-fuzz-" + std::to_string(::getpid()) + ".play";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    PlayScript script;
    std::string error;
    if (!script.load(path, &error)) {
        if (error.empty()) {
            std::abort();
        }
        return 0;
    }
    using Op = PlayScript::Op;
    for (const auto& c : script.commands()) {
        const std::size_t n = c.numbers.size();
        const bool fits = c.op == Op::Wait ? n == 1
                          : (c.op == Op::Down || c.op == Op::Move || c.op == Op::Up || c.op == Op::Tap)
                              ? n == 2
                          : c.op == Op::Drag ? n == 5
                                             : true;
        if (!fits) {
            std::abort();  // the runner indexes these numbers unchecked
        }
    }
    return 0;
}
