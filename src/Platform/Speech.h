// Narration: what the screens show, the story and play's captions read aloud through the desktop's speech service
// (speech-dispatcher, the service screen readers speak through; SPEECHD_ADDRESS says where it listens). Every call
// returns at once: a thread of the unit's own connects, the first time something is to be said (which may start
// the service), and hands each line over, so that no picture waits for the service nor for speech to end. Without
// a service, one line says why and narration stays off until it is asked for again.
#pragma once

#include <string>

enum class Narration { Off, Menus, All }; // All: the story and play too

// What a line is, which says whether narration speaks it and how it stands against the lines before it.
enum class SpeechKind {
    Screen, // a screen's name or what its focus stands on: cuts short whatever this game was saying
    Story,  // a scene's caption: cuts short the scene before
    Said,   // a line spoken in play: queued after the lines before, cutting short only events
    Event,  // what happens in play: the least of them, cut short by anything newer and dropped while a line speaks
};

void setNarration(Narration narration, int rate); // rate -100 to 100, the service's own
Narration narration();

// Spoken when narration covers its kind. A Screen or Story line that does not cut short goes after the ones
// before it (a screen's name, then its framed button).
void speak(const std::string& text, SpeechKind kind, bool cutShort = true);
void stopSpeaking(); // this game's lines, queued or being said, are dropped

// The voice speaks the game's language from the next line on: a code as the game names it ("pt_BR"); "" for the
// environment's (speechLanguage).
void setSpeechLanguage(const std::string& code);

// The language the player reads, as the service names it ("de", "pt-BR"), from LANGUAGE, LC_ALL, LC_MESSAGES or
// LANG; "" for the C locale or none, which leaves the service's own.
std::string speechLanguage();

// Test hooks, for tests only: every line asked for so far handed to the service (or dropped by a failed
// connection), and the connection closed so that the next line connects anew, to where SPEECHD_ADDRESS says then.
void testSpeechSettle();
void testSpeechReconnect();
