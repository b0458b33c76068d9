// Debug log lines with printf-style formats.
#pragma once

#include <functional>
#include <string>

namespace engine {

/// Writes one line (a newline is added). Goes to stderr unless a sink is set.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Replaces where log lines go (tests capture them); an empty function
/// restores stderr.
void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace engine
