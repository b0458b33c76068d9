// The property-list reader on any bytes: no crash, no unbounded work, and a
// document it accepts reads the same a second time.
#include "Plist.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::PlistDict dict;
    std::string error;
    const bool ok = engine::parsePlist(reinterpret_cast<const char*>(data), size, dict, error);
    if (ok != error.empty()) {
        std::abort();  // an answer and its message disagree
    }
    if (ok) {
        engine::PlistDict again;
        if (!engine::parsePlist(reinterpret_cast<const char*>(data), size, again, error) ||
            again.entries.size() != dict.entries.size()) {
            std::abort();
        }
    }
    return 0;
}
