// Demos from the command line: --record attaches a recording to the game of the campaign or of --level, and
// --playdemo and --timedemo play one back, level by level, comparing how each ends with how it was recorded.
#pragma once

#include <iosfwd>
#include <string>

class Game;

// Begins the run's recording (see DemoWriter: the file itself is not touched until a level ends); false, with one
// line on out naming the file, when it cannot be written there.
bool StartRecording(const std::string& path, const std::string& gameVersion, std::ostream& out);
void AttachRecording(Game& game); // the run's recording, if there is one, records what this game plays

// Plays the demo back (timed: every tick drawn as fast as the machine can, then the pictures a second on
// standard output). levelFile names the file of a level that is not the campaign's. Each level won prints its
// Tally line, and without timing shows its tally for a few seconds; nothing is kept in the player's records. The
// exit status: 0 when every level ended as recorded, 1 when play went another way or was stopped, 2 when the demo
// cannot be played.
int PlayDemo(const std::string& path, const std::string& levelFile, bool timed);
