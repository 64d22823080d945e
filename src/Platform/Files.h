// The player's files and the files a player may hand the game: where they live, how one is read without trusting
// it and how one is written without ever leaving it half done. Nothing here knows SDL, so that the rules may read
// a level through it.
#pragma once

#include <cstddef>
#include <string>

// The folder of the player's own data: $XDG_DATA_HOME/quorvane3d, or ~/.local/share/quorvane3d when that is
// unset; "" when neither is known.
std::string playerDataFolder();
// The folder of the player's settings: $XDG_CONFIG_HOME/quorvane3d, or ~/.config/quorvane3d; "" when neither is
// known.
std::string playerConfigFolder();

// The whole of a regular file (a link is followed) of at most maxBytes bytes. Anything else is refused before a
// byte is read, so that a FIFO never blocks and a device never feeds the game without end: false with failure
// saying "<path>: <reason>" ("it is a folder", "not a regular file", "larger than 1048576 bytes", or the system's
// word).
bool readFileWhole(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string& failure);

// The file replaced whole or not at all: written beside it under a hidden name, flushed to the disk, then renamed
// over it; missing folders are made. On failure the old file is untouched, the hidden one removed, and failure says
// "<path>: <reason>".
bool writeFileAtomically(const std::string& path, const std::string& contents, std::string& failure);
