// The player's files and the files a player may hand the game: where they live, how one is read without trusting
// it and how one is written without ever leaving it half done. Nothing here knows SDL, so that the rules may read
// a level through it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// The folder of the player's own data: $XDG_DATA_HOME/quorvane3d, or ~/.local/share/quorvane3d when that is
// unset; "" when neither is known.
std::string playerDataFolder();
// The folder of the player's settings: $XDG_CONFIG_HOME/quorvane3d, or ~/.config/quorvane3d; "" when neither is
// known.
std::string playerConfigFolder();
// The folder of what the game may make again but keeps to save the time: $XDG_CACHE_HOME/quorvane3d, or
// ~/.cache/quorvane3d; "" when neither is known.
std::string playerCacheFolder();

// Nothing under the name, not even a link: a missing file, which a reader may pass over where it names a broken one.
bool nothingAt(const std::string& path);

// The whole of a regular file (a link is followed) of at most maxBytes bytes. Anything else is refused before a
// byte is read, so that a FIFO never blocks and a device never feeds the game without end: false with failure
// saying "<path>: <reason>" ("it is a folder", "not a regular file", "larger than 1048576 bytes", or the system's
// word).
bool readFileWhole(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string& failure);
// The same file handed to take a piece at a time as it is read, for a reader that need not hold it whole (a hash
// of it). Refused as readFileWhole refuses it; a file that grows past the limit while it is read is refused after
// the pieces up to the limit were handed.
bool readFileInPieces(const std::string& path, std::size_t maxBytes,
                      const std::function<void(const char* bytes, std::size_t size)>& take, std::string& failure);

// The file replaced whole or not at all: written beside it under a hidden name (".<name>.XXXXXX"), flushed to the
// disk, then renamed over it; missing folders are made. A symbolic link is written through: its target is
// replaced and the link stays, as dotfile managers want. Something there that is not a regular file (a device, a
// FIFO) is left alone and refused. On failure the old file is untouched, the hidden one removed, and failure says
// "<file>: <reason>", naming the file that was to be replaced, never the hidden one.
bool writeFileAtomically(const std::string& path, const std::string& contents, std::string& failure);
// A file of the player's (progress, records) written so, or one line why not: "<what> not saved: <reason>". An
// empty path is a home that cannot be found.
bool savePlayerFile(const char* what, const std::string& path, const std::string& contents);

// A file that grows as something is recorded, kept so that a crash never loses what was recorded nor damages what
// was there: every Append reaches the system at once under a hidden name beside the file, where a killed game
// leaves it readable, and Publish puts everything appended so far in place of the file, whole and atomically, as
// writeFileAtomically does (links are written through), while the appending goes on. Until the first Publish the
// file stays as it was.
class GrowingFile {
public:
    GrowingFile() = default;
    ~GrowingFile(); // Close
    GrowingFile(const GrowingFile&) = delete;
    GrowingFile& operator=(const GrowingFile&) = delete;

    // Makes the hidden file; fails as writeFileAtomically would for a folder that cannot be written or a target
    // that is not a regular file, and then nothing was made.
    bool Open(const std::string& path, std::string& failure);
    bool isOpen() const { return mFd >= 0; }
    bool Append(const std::string& bytes, std::string& failure);
    bool Publish(std::string& failure);
    void Close();                                     // the hidden file removed; the file as the last Publish left it
    const std::string& path() const { return mPath; } // the file written: a link's target

private:
    std::string mPath;
    std::string mHidden;
    std::string mContents;
    int mFd = -1;
};

// What a writer killed between its hidden file and the rename left behind: the hidden files of the pattern above
// beside the file at path (beside a link's target) that no running writer holds are removed.
void removeStaleTemporaries(const std::string& path);
// The same for the hidden files of every file in a folder that holds the game's files alone, and in the folders
// inside it (the screenshots').
void removeStaleTemporariesIn(const std::string& folder);
