// The game's one door to the mixer: opening it, loading and freeing effects and songs, starting them, stopping
// them and their volumes. Nothing else in the game calls the mixer; a null handle means silence everywhere.
#pragma once

// The handles the game's interfaces name (Mix_Chunk for an effect, Mix_Music for a song) come from here.
#include "Platform/SoundHandle.h"

#include <SDL_mixer.h>

#include <functional>
#include <string>
#include <vector>

// The game's mixer: 44100 Hz, signed 16-bit stereo, 32 channels, its output kept from clipping. False when there
// is no sound device, after a line that says so and why.
bool openAudio();
void closeAudio();        // waits for starts in flight, then closes the mixer
void BAD();               // the line written when the mixer cannot be opened; the game goes on silent
std::string mixerError(); // the mixer's word on its last failure

// Loading. Each returns null when the mixer cannot use the file, or there is no mixer (said once, by openAudio);
// the caller owns what it gets and frees it with the matching call once waitForSoundStarts() has returned. An
// effect's file that is there but cannot be used (not a regular file, larger than 64 MB, refused by the mixer) is
// one line naming it.
Mix_Chunk* loadSound(const std::string& file);
// A song by the design's name (Music/Name.wav), from the file songFile() finds, checked as SoundFiles.h says. A
// file refused there has had its line and leaves failure empty, as no mixer does; when the mixer fails, failure
// holds its word.
Mix_Music* loadSong(const std::string& file, std::string& failure);
// Songs ship as Ogg Vorbis under the design's names with the extension .ogg, a twentieth of the WAV's size: a song
// is played from that file where it exists, else from the design's own name, so that a WAV dropped in under it
// plays too.
std::string songFile(const std::string& file);
// A handle of its own for an effect that could not be loaded: it plays nothing, lasts no time and is freed by
// freeSound. A sound table holds one in each such slot, so that the things of a level tell their sounds apart by
// slot whether the mixer is there or not, and a world is the same world, its hash and its text the same, with
// sound or without.
Mix_Chunk* silentSound();
void freeSound(Mix_Chunk* sound);
void freeSong(Mix_Music* song); // stops it if it plays

// Starting. Every start runs on a short-lived thread of its own, so a frame never waits for the mixer. An owner
// calls waitForSoundStarts() before freeing a chunk or song, so that no start still in flight can touch it.
void playSound(Mix_Chunk* sound); // a null or silent chunk plays nothing
// Repeats until stopped or replaced; a null song reports the mixer's error, but for want of a mixer, which
// openAudio reported.
void playSong(Mix_Music* sound);
void _playSound(Mix_Chunk* sound);
void _playSong(Mix_Music* sound);
void waitForSoundStarts();
// Told of every effect as it is started, on the starting thread, so that play can caption what it hears without
// each place that plays a sound knowing of captions. An empty listener stops the telling.
using SoundListener = std::function<void(Mix_Chunk* sound)>;
void listenToSounds(SoundListener listener);
double soundSeconds(const Mix_Chunk* sound); // how long the effect plays at the mixer's rate; 0 for null
bool songPlaying();                          // a start still in flight does not count yet

// Stopping and volume.
void haltEffects(); // every effect stops at once
void fadeOutEffects(int milliseconds);
void setMusicVolume(int percent);   // 0 to 100; values outside are taken as the nearest end
void setEffectsVolume(int percent); // 0 to 100, for every channel, now and after the mixer opens
// With the setting on, the music and every effect pause while the game's window has no focus, and go on where
// they were when it has it again; what starts meanwhile starts paused. QuickCG tells the focus.
void setMuteWhenUnfocused(bool on);
void windowFocusChanged(bool focused);

//--------------------------------------------------------------------------------------------------------------
// Test hooks: the tests set these; the game never calls them.
//--------------------------------------------------------------------------------------------------------------

// The buffer, in sample frames, of the mixer openAudio opens next (0: the game's own, 4096). SDL's dummy driver
// sleeps a whole buffer at a time on the mixer's thread, and closing the mixer waits out that sleep: a headless
// test process takes a short buffer so that it ends as soon as its tests do.
void testMixerChunkSize(int frames);
