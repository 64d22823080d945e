#include "Platform/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>
#include <vector>

static constexpr const char* kGameFolderName = "quorvane3d";
static constexpr std::size_t kReadPieceBytes = 64 * 1024;
static constexpr int kMaxLinks = 40; // as many as the system follows in one name
static constexpr const char* kHiddenSuffix = ".XXXXXX";
static constexpr std::size_t kHiddenRandomLetters = 6; // mkstemp's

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

std::string playerCacheFolder()
{
    return xdgFolder("XDG_CACHE_HOME", ".cache");
}

bool nothingAt(const std::string& path)
{
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found;
}

bool readFileInPieces(const std::string& path, std::size_t maxBytes,
                      const std::function<void(const char* bytes, std::size_t size)>& take, std::string& failure)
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
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if (::fstat(fd, &status) != 0) problem = std::strerror(errno);
    else if (S_ISDIR(status.st_mode)) problem = "it is a folder";
    else if (!S_ISREG(status.st_mode)) problem = "not a regular file";
    else if (static_cast<unsigned long long>(status.st_size) > maxBytes) problem = tooLarge;
    // The size said is only what the file held a moment ago: the read stops one byte past the limit whatever it
    // grew to since.
    std::vector<char> piece(kReadPieceBytes);
    std::size_t total = 0;
    while (problem.empty()) {
        const std::size_t left = maxBytes - total; // one byte more is read, to tell a file just too large
        const std::size_t wanted = left < piece.size() ? left + 1 : piece.size();
        const ssize_t got = ::read(fd, piece.data(), wanted);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) problem = std::strerror(errno);
        if (got <= 0) break;
        total += static_cast<std::size_t>(got);
        if (total > maxBytes) {
            problem = tooLarge;
            break;
        }
        take(piece.data(), static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (problem.empty()) return true;
    failure = path + ": " + problem;
    return false;
}

bool readFileWhole(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string& failure)
{
    std::string read;
    if (!readFileInPieces(
            path, maxBytes, [&read](const char* piece, std::size_t size) { read.append(piece, size); }, failure))
        return false;
    bytes = std::move(read);
    return true;
}

// The file a path names once each symbolic link on the way is followed to its target (a target that does not
// exist yet included: writing through the link makes it); the path itself when it is no link. False for a loop.
static bool behindLinks(const std::string& path, std::filesystem::path& file, std::string& failure)
{
    file = path;
    for (int links = 0; links <= kMaxLinks; ++links) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(file, error))) return true;
        const std::filesystem::path target = std::filesystem::read_symlink(file, error);
        if (error) {
            failure = path + ": " + error.message();
            return false;
        }
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    failure = path + ": " + std::strerror(ELOOP);
    return false;
}

// A file under the name may be replaced by a regular one; a device or a FIFO must never be.
static bool replaceable(const std::filesystem::path& file, std::string& failure)
{
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return true;
    failure = file.string() + ": not a regular file";
    return false;
}

// The hidden file beside file, locked for as long as it is open, so that removeStaleTemporaries knows it is
// being written; -1 with errno set when it cannot be made. A name of its own in the same folder, so that the
// rename cannot cross file systems, and a crash or a full disk leaves at worst a stray hidden file, never a
// broken one under the real name.
static int makeHidden(const std::filesystem::path& file, std::string& hidden)
{
    hidden = (file.parent_path() / ("." + file.filename().string() + kHiddenSuffix)).string();
    const int fd = ::mkostemp(hidden.data(), O_CLOEXEC);
    if (fd >= 0) ::flock(fd, LOCK_EX);
    return fd;
}

// Every byte written, retrying what a signal interrupted; false with errno set otherwise.
static bool writeAll(int fd, const std::string& contents)
{
    size_t done = 0;
    while (done < contents.size()) {
        const ssize_t written = ::write(fd, contents.data() + done, contents.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

// The process's file mode mask, read where the system shows it: setting it to read it back would leave another
// thread, writing a save at the same moment, a moment without it.
static mode_t fileModeMask()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    return 022;
}

// The mode the replaced file had, so that a file the player keeps private stays so; for a new file, what any
// other program of the player's would make (mkstemp's own is readable by its owner alone).
static mode_t modeFor(const std::filesystem::path& file)
{
    struct stat status {};
    if (::stat(file.c_str(), &status) == 0) return status.st_mode & 07777;
    return 0666 & ~fileModeMask();
}

// The rename itself reaches the disk only with its folder.
static void syncFolder(const std::filesystem::path& file)
{
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool writeFileAtomically(const std::string& path, const std::string& contents, std::string& failure)
{
    std::filesystem::path target;
    if (!behindLinks(path, target, failure) || !replaceable(target, failure)) return false;
    std::error_code error;
    if (target.has_parent_path()) {
        std::filesystem::create_directories(target.parent_path(), error);
        if (error) {
            failure = target.parent_path().string() + ": " + error.message();
            return false;
        }
    }
    std::string hidden;
    const int fd = makeHidden(target, hidden);
    if (fd < 0) {
        failure = target.string() + ": " + std::strerror(errno);
        return false;
    }
    bool written = writeAll(fd, contents) && ::fchmod(fd, modeFor(target)) == 0 && ::fsync(fd) == 0;
    int reason = errno;
    if (written && ::rename(hidden.c_str(), target.c_str()) != 0) {
        written = false;
        reason = errno;
    }
    if (!written) ::unlink(hidden.c_str());
    ::close(fd);
    if (!written) {
        failure = target.string() + ": " + std::strerror(reason);
        return false;
    }
    syncFolder(target);
    return true;
}

bool savePlayerFile(const char* what, const std::string& path, const std::string& contents)
{
    std::string failure = "neither XDG_DATA_HOME nor HOME is set";
    if (!path.empty() && writeFileAtomically(path, contents, failure)) return true;
    std::cout << what << " not saved: " << failure << '\n';
    return false;
}

//--------------------------------------------------------------------------------------------------------------
// A file that grows
//--------------------------------------------------------------------------------------------------------------

GrowingFile::~GrowingFile()
{
    Close();
}

bool GrowingFile::Open(const std::string& path, std::string& failure)
{
    Close();
    std::filesystem::path target;
    if (!behindLinks(path, target, failure) || !replaceable(target, failure)) return false;
    mFd = makeHidden(target, mHidden);
    if (mFd < 0) {
        failure = target.string() + ": " + std::strerror(errno);
        return false;
    }
    mPath = target.string();
    mContents.clear();
    return true;
}

bool GrowingFile::Append(const std::string& bytes, std::string& failure)
{
    if (!isOpen()) return false;
    mContents += bytes;
    if (writeAll(mFd, bytes)) return true;
    failure = mPath + ": " + std::strerror(errno);
    return false;
}

bool GrowingFile::Publish(std::string& failure)
{
    return isOpen() && writeFileAtomically(mPath, mContents, failure);
}

void GrowingFile::Close()
{
    if (!isOpen()) return;
    ::unlink(mHidden.c_str());
    ::close(mFd);
    mFd = -1;
    mContents.clear();
}

//--------------------------------------------------------------------------------------------------------------
// What killed writers left
//--------------------------------------------------------------------------------------------------------------

// ".<file>.XXXXXX", the X being mkstemp's letters and digits; any file's when file is empty.
static bool isHiddenNameOf(const std::string& name, const std::string& file)
{
    const std::size_t suffix = std::strlen(kHiddenSuffix);
    if (name.size() < suffix + 2 || name[0] != '.' || name[name.size() - suffix] != '.') return false;
    for (std::size_t i = name.size() - kHiddenRandomLetters; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    const std::string base = name.substr(1, name.size() - suffix - 1);
    return file.empty() ? !base.empty() : base == file;
}

// Only the player's own regular files, and only those that no writer holds locked: another game running at the
// same time may be writing one just now.
static void removeIfStale(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(path.c_str());
    ::close(fd);
}

void removeStaleTemporaries(const std::string& path)
{
    std::filesystem::path file;
    std::string failure;
    if (path.empty() || !behindLinks(path, file, failure)) return;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        if (isHiddenNameOf(entry->path().filename().string(), file.filename().string())) removeIfStale(entry->path());
}

void removeStaleTemporariesIn(const std::string& folder)
{
    if (folder.empty()) return;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator
             entry(folder, std::filesystem::directory_options::skip_permission_denied, error),
         end;
         !error && entry != end; entry.increment(error))
        if (isHiddenNameOf(entry->path().filename().string(), "")) removeIfStale(entry->path());
}
