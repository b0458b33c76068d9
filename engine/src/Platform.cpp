// Plain-file asset reads: regular files only, never more than asked for.
#include "engine/Platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

// Reads a plain file into memory under a byte limit. Platform::readAsset passes straight to
// readPlainFile, which opens the file, checks type and size on the open descriptor, then reads.
// Failure puts the reason in why and leaves the output empty; in headOnly mode a longer file is
// cut at the limit instead of refused.
bool Platform::readAsset(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out,
                         std::string& why, bool headOnly) {
    return readPlainFile(path, maxBytes, out, why, headOnly);
}

bool readPlainFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out,
                   std::string& why, bool headOnly) {
    out.clear();
    // O_NONBLOCK keeps the open from waiting when the path is a FIFO with no writer, so the type
    // check below gets to refuse it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        why = errno == ENOENT ? "missing" : std::string("unreadable (") + std::strerror(errno) + ")";
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) {
        why = std::string("unreadable (") + std::strerror(errno) + ")";
    } else if (!S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
        ok = false;
    } else if (static_cast<std::uint64_t>(st.st_size) > maxBytes && !headOnly) {
        why = std::to_string(st.st_size) + " bytes, more than the " + std::to_string(maxBytes) + " accepted";
        ok = false;
    }
    if (ok) {
        // The size may change under us: read at most one byte past the bound
        // so a file that grew is still refused.
        const std::size_t want =
            headOnly ? std::min<std::size_t>(maxBytes, static_cast<std::size_t>(st.st_size)) : maxBytes + 1;
        // For a 100-byte file and a limit of 1000 this is 101 bytes in full mode and 100 in
        // headOnly mode.
        out.resize(std::min<std::size_t>(want, static_cast<std::size_t>(st.st_size) + 1));
        std::size_t got = 0;
        while (got < out.size()) {
            const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            // An interrupted read moved no data, so it is repeated.
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                why = std::string("unreadable (") + std::strerror(errno) + ")";
                ok = false;
                break;
            }
            if (n == 0) {
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        // A file that shrank meanwhile ends early; only the bytes read are kept.
        out.resize(got);
        if (ok && !headOnly && got > maxBytes) {
            why = "larger than the " + std::to_string(maxBytes) + " bytes accepted";
            ok = false;
        }
    }
    ::close(fd);
    if (!ok) {
        out.clear();
    }
    return ok;
}

}  // namespace engine
