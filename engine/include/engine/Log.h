// Log lines with printf-style formats, at three levels. Debug lines (every
// touch, view and particle system) are hidden unless asked for; warnings and
// errors show, each distinct line once.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug = 0, Warning = 1, Error = 2 };

/// A warning: something is missing or wrong and the game goes on.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// A debug line: shown only at the debug level.
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// An error: the game cannot go on as asked.
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Lines below level are not written (default: warnings and errors).
void setLogLevel(LogLevel level);
LogLevel logLevel();
/// The level a QCHEF_LOG value names ("debug", "warning", "error"); false
/// for anything else.
bool parseLogLevel(const std::string& name, LogLevel* level);

/// Replaces where log lines go: the sink hears every line of every level,
/// repeats included (tests capture them); an empty function restores the
/// stream.
void setLogSink(std::function<void(const std::string&)> sink);
/// The stream shown lines go to (stderr unless a test sets another); it
/// also forgets which lines were shown.
void setLogStream(std::FILE* stream);

}  // namespace engine
