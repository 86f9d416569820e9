/*
 * Reads and writes files through raw descriptors, carrying on after interrupted and partial calls.
 * The readers of regular files check the type on the descriptor they have already opened, so the
 * check and the reading concern the same file even if the path changes meanwhile. Whole reads then
 * share one routine that takes over the descriptor and closes it on success and failure alike.
 * Failures leave a reason in the caller's string if one was given; success leaves that string
 * untouched.
 */
#include "engine/platform/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

void setWhy(std::string* why, const std::string& text) {
    if (why) *why = text;
}

// Reads until the end of the file or `limit` bytes past what `bytes` holds; false on a read
// error or when there is more than `limit`.
bool readRest(int fd, std::string& bytes, std::size_t limit, std::string* why) {
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            // A signal arrived before any data did; nothing is lost by asking again.
            if (errno == EINTR) continue;
            setWhy(why, std::strerror(errno));
            return false;
        }
        if (got == 0) return true;
        // The limit counts what was already held, and is tested before appending. With a limit of
        // 10 and 8 bytes held, 2 more pass and 3 are refused.
        if (bytes.size() + std::size_t(got) > limit) {
            setWhy(why, "larger than " + std::to_string(limit) + " bytes");
            return false;
        }
        bytes.append(chunk, std::size_t(got));
    }
}

// Reads the open file `fd` whole (see readWholeFile) and closes it.
std::optional<std::string> readOpenFile(int fd, std::size_t limit, std::string* why) {
    struct stat info {};
    std::string bytes;
    bool ok = ::fstat(fd, &info) == 0;
    if (!ok) {
        setWhy(why, std::strerror(errno));
    } else if (S_ISDIR(info.st_mode)) {
        setWhy(why, "is a folder");
        ok = false;
    } else if (S_ISREG(info.st_mode) && std::size_t(info.st_size) > limit) {
        // Refused from the reported size, before any memory is taken for the contents.
        setWhy(why, "is " + std::to_string(info.st_size) + " bytes, larger than " +
                        std::to_string(limit));
        ok = false;
    } else if (S_ISREG(info.st_mode)) {
        // The size is known: one read for all of it, then one more only if the file grew.
        bytes.resize(std::size_t(info.st_size));
        std::size_t have = 0;
        while (ok && have < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + have, bytes.size() - have);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) setWhy(why, std::strerror(errno));
            ok = got >= 0;
            // Zero here means the file shrank after fstat; that is no error, and the bytes read so
            // far are returned.
            if (got <= 0) break;
            have += std::size_t(got);
        }
        bytes.resize(have);
        // Getting the full reported size does not prove the end was reached. This also serves
        // files that report size 0 yet have contents, as those under /proc do: the loop above is
        // skipped and readRest fetches everything.
        if (ok && have == std::size_t(info.st_size)) ok = readRest(fd, bytes, limit, why);
    } else {
        // Pipes and devices have no useful size, so the limit is enforced chunk by chunk.
        ok = readRest(fd, bytes, limit, why);
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<std::string> readWholeFile(const std::string& path, std::size_t limit,
                                         std::string* why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        setWhy(why, std::strerror(errno));
        return std::nullopt;
    }
    return readOpenFile(fd, limit, why);
}

bool isOpenRegularFile(int fd, std::string* why) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        setWhy(why, std::strerror(errno));
        return false;
    }
    if (S_ISREG(info.st_mode)) return true;
    setWhy(why, S_ISDIR(info.st_mode)    ? "is a folder"
                : S_ISFIFO(info.st_mode) ? "is a pipe, not a file"
                                         : "is not a regular file");
    return false;
}

namespace {

// Opens `path` for reading when it is a regular file (see readRegularFile); -1 otherwise.
int openRegularFile(const std::string& path, std::string* why, bool followLink) {
    // Non-blocking, so that opening a pipe returns at once; a regular file reads the same.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (followLink ? 0 : O_NOFOLLOW);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        // With O_NOFOLLOW, open reports a link at the end of the path as ELOOP, whose system text
        // would speak of too many links.
        setWhy(why, errno == ELOOP && !followLink ? "is a link, not a file" : std::strerror(errno));
        return -1;
    }
    if (!isOpenRegularFile(fd, why)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::optional<std::string> readRegularFile(const std::string& path, std::size_t limit,
                                           std::string* why, bool followLink) {
    const int fd = openRegularFile(path, why, followLink);
    if (fd < 0) return std::nullopt;
    // The descriptor now belongs to readOpenFile, which closes it; closing it here as well could
    // hit a descriptor reused by another thread.
    return readOpenFile(fd, limit, why);
}

std::optional<std::string> readRegularFileHead(const std::string& path, std::size_t count,
                                               std::string* why, bool followLink) {
    const int fd = openRegularFile(path, why, followLink);
    if (fd < 0) return std::nullopt;
    // The whole count is allocated up front, so memory follows the request and not the file's
    // size.
    std::string bytes(count, '\0');
    std::size_t have = 0;
    bool ok = true;
    while (have < count) {
        const ssize_t got = ::read(fd, bytes.data() + have, count - have);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) setWhy(why, std::strerror(errno));
        ok = got >= 0;
        if (got <= 0) break;
        have += std::size_t(got);
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    // Cuts off the zero filler when the file ended before count.
    bytes.resize(have);
    return bytes;
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // If 4 of 10 bytes were taken, the next write starts at the fifth with 6 left. Empty data
        // succeeds without a call.
        data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool writeWholeFile(const std::string& path, std::string_view data, std::string* why) {
    // The old contents are gone once this succeeds, so a later failure cannot bring them back.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        setWhy(why, std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, data);
    // The reason is taken before close, which may change errno.
    if (!ok) setWhy(why, std::strerror(errno));
    // A full disk may show only when the file is closed.
    if (::close(fd) != 0 && ok) {
        setWhy(why, std::strerror(errno));
        ok = false;
    }
    return ok;
}

}  // namespace engine
