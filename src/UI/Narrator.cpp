#include "UI/Narrator.h"

#include "Platform/Speech.h"

void Narrator::Open(const std::string& name, const std::vector<std::string>& buttons)
{
    stopSpeaking();
    speak(name, SpeechKind::Screen, false);
    std::string offered;
    for (const std::string& label : buttons)
        if (!label.empty()) offered += (offered.empty() ? "" : ", ") + label;
    speak(offered, SpeechKind::Screen, false);
    mSaid = {};
    mQueued = true;
}

void Narrator::Follow(const SpokenFocus& focus)
{
    // A line of the same pass goes after the one before it; the first cuts short what was being said, unless the
    // screen has only just been named.
    bool cut = !mQueued;
    const auto say = [&cut](const std::string& text) {
        if (text.empty()) return;
        speak(text, SpeechKind::Screen, cut);
        cut = false;
    };
    if (focus.group != mSaid.group) say(focus.group);
    if (focus.place != mSaid.place || focus.group != mSaid.group) {
        std::string line = focus.place;
        if (!focus.value.empty()) line += line.empty() ? focus.value : ", " + focus.value;
        if (!focus.about.empty()) line += ". " + focus.about;
        say(line);
    } else if (focus.value != mSaid.value) {
        say(focus.value);
    }
    if (focus.hint != mSaid.hint) say(focus.hint);
    mSaid = focus;
    mQueued = false;
}
