#include "Platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

static constexpr const char* kGameFolderName = "quorvane3d";

// A relative XDG_* value is invalid and is ignored, as the freedesktop base directory rules ask.
static std::string xdgFolder(const char* variable, const char* underHome)
{
    const char* const base = std::getenv(variable);
    if (base != nullptr && base[0] == '/') return std::string(base) + "/" + kGameFolderName;
    const char* const home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/" + underHome + "/" + kGameFolderName;
    return "";
}

std::string playerDataFolder()
{
    return xdgFolder("XDG_DATA_HOME", ".local/share");
}

std::string playerConfigFolder()
{
    return xdgFolder("XDG_CONFIG_HOME", ".config");
}

bool readFileWhole(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string& failure)
{
    // Opened without blocking, then looked at through the descriptor itself: a FIFO would hold a blocking open
    // until a writer came, and a name checked before the open could be another file by the time it is opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        failure = path + ": " + std::strerror(errno);
        return false;
    }
    struct stat status {};
    std::string problem;
    if (::fstat(fd, &status) != 0) problem = std::strerror(errno);
    else if (S_ISDIR(status.st_mode)) problem = "it is a folder";
    else if (!S_ISREG(status.st_mode)) problem = "not a regular file";
    else if (static_cast<unsigned long long>(status.st_size) > maxBytes)
        problem = "larger than " + std::to_string(maxBytes) + " bytes";
    // The size said is only what the file held a moment ago: the read stops one byte past the limit whatever it
    // grew to since.
    std::string read;
    std::vector<char> chunk(64 * 1024);
    while (problem.empty()) {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) problem = std::strerror(errno);
        if (got <= 0) break;
        read.append(chunk.data(), static_cast<size_t>(got));
        if (read.size() > maxBytes) problem = "larger than " + std::to_string(maxBytes) + " bytes";
    }
    ::close(fd);
    if (!problem.empty()) {
        failure = path + ": " + problem;
        return false;
    }
    bytes = std::move(read);
    return true;
}

// Every byte written, retrying what a signal interrupted; false with errno set otherwise.
static bool writeAll(int fd, const std::string& contents)
{
    size_t done = 0;
    while (done < contents.size()) {
        const ssize_t written = ::write(fd, contents.data() + done, contents.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

bool writeFileAtomically(const std::string& path, const std::string& contents, std::string& failure)
{
    const std::filesystem::path target(path);
    std::error_code error;
    if (target.has_parent_path()) {
        std::filesystem::create_directories(target.parent_path(), error);
        if (error) {
            failure = target.parent_path().string() + ": " + error.message();
            return false;
        }
    }
    // A name of its own in the same folder, so that the rename cannot cross file systems, and a crash or a full
    // disk leaves at worst a stray hidden file, never a broken one under the real name.
    std::string part = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(part.data());
    if (fd < 0) {
        failure = part + ": " + std::strerror(errno);
        return false;
    }
    bool written = writeAll(fd, contents) && ::fsync(fd) == 0;
    int reason = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        reason = errno;
    }
    // mkstemp makes the file readable by its owner alone; the player's files are as any other they make.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (written && ::chmod(part.c_str(), 0666 & ~mask) != 0) {
        written = false;
        reason = errno;
    }
    if (written && ::rename(part.c_str(), path.c_str()) != 0) {
        written = false;
        reason = errno;
    }
    if (!written) {
        ::unlink(part.c_str());
        failure = path + ": " + std::strerror(reason);
    }
    return written;
}
