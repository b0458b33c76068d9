// A reader for XML property lists whose root is one dictionary of plain
// values, as particle editors write them. It never fetches a DTD, knows no
// entities but the five predefined ones and numeric references, bounds the
// nesting depth and the input size, and reports the first fault with its line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct PlistValue {
    enum class Kind { Real, Integer, String, Bool, Data, Date, Array, Dict };
    Kind kind = Kind::String;
    /// Text content with entities decoded (real, integer, string, data, date).
    std::string text;
    bool boolean = false;
    /// Line of the value's start tag, for messages.
    int line = 0;
};

struct PlistEntry {
    std::string key;
    PlistValue value;
};

/// The root dictionary in file order; a duplicated key appears twice.
/// Nested arrays and dictionaries are checked for well-formedness but their
/// contents are not kept.
struct PlistDict {
    std::vector<PlistEntry> entries;
    /// The last entry with this key (the one that wins), or nullptr.
    const PlistValue* find(const std::string& key) const;
};

/// Largest input accepted; larger input is refused before parsing.
constexpr std::size_t kPlistMaxBytes = 8u << 20;
/// Deepest nesting of arrays and dictionaries accepted.
constexpr int kPlistMaxDepth = 32;

/// Parses a whole document. On failure returns false and sets error to a
/// short description ("line 12: expected </real>").
bool parsePlist(const char* data, std::size_t size, PlistDict& out, std::string& error);
inline bool parsePlist(const std::string& text, PlistDict& out, std::string& error) {
    return parsePlist(text.data(), text.size(), out, error);
}

}  // namespace engine
