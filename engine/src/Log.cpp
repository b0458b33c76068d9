// Log lines: printf-style, filtered by level and written once each to the
// stream, or every one to a sink a test installed.
#include "engine/Log.h"

#include <cstdarg>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace engine {
namespace {

// Formats printf-style messages and writes them under one mutex, so threads can share the log. A
// sink takes every line as it is; without one, lines below the level are dropped and warnings and
// errors are shown once per distinct text. The state is built on first use, inside state().
struct LogState {
    std::mutex mutex;  // pictures may be decoded on a worker thread
    std::function<void(const std::string&)> sink;
    std::FILE* stream = nullptr;  // nullptr: stderr
    LogLevel level = LogLevel::Warning;
    std::unordered_set<std::string> shown;
};

LogState& state() {
    static LogState s;
    return s;
}

std::string format(const char* fmt, va_list args) {
    // The first pass only measures and uses up its argument list, hence the copy. For "%d" with 42
    // it returns 2, and the buffer takes 3 to hold the terminator. A failed measurement gives an
    // empty line.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        std::vector<char> buf(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), fmt, args);
        line.assign(buf.data(), static_cast<std::size_t>(n));
    }
    return line;
}

void write(LogLevel level, const std::string& line) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.sink) {
        // The sink runs with the mutex held, so it must not log or change the log settings itself.
        s.sink(line);
        return;
    }
    // Tested before the line is remembered, so a line dropped here can still appear once the level
    // is lowered.
    if (level < s.level) {
        return;
    }
    // Debug lines repeat on purpose (each touch); others show once.
    if (level != LogLevel::Debug && !s.shown.insert(line).second) {
        return;
    }
    std::FILE* out = s.stream ? s.stream : stderr;
    std::fprintf(out, "%s\n", line.c_str());
    std::fflush(out);
}

}  // namespace

void setLogSink(std::function<void(const std::string&)> sink) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().sink = std::move(sink);
}

void setLogStream(std::FILE* stream) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().stream = stream;
    // Forgetting the shown lines lets the new stream receive each of them once more.
    state().shown.clear();
}

void setLogLevel(LogLevel level) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().level = level;
}

LogLevel logLevel() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().level;
}

bool parseLogLevel(const std::string& name, LogLevel* level) {
    if (name == "debug") {
        *level = LogLevel::Debug;
    } else if (name == "warning") {
        *level = LogLevel::Warning;
    } else if (name == "error") {
        *level = LogLevel::Error;
    } else {
        return false;
    }
    return true;
}

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    write(LogLevel::Warning, format(fmt, args));
    va_end(args);
}

void logDebug(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    write(LogLevel::Debug, format(fmt, args));
    va_end(args);
}

void logError(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    write(LogLevel::Error, format(fmt, args));
    va_end(args);
}

}  // namespace engine
