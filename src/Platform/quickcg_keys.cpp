#include "Platform/quickcg.h"
#include "Platform/quickcg_internal.h"

#include <SDL_keyboard.h>

// The numbers that are a character code in both versions: control keys, the printable ASCII characters (SDL
// reports letters in lower case) and Latin-1, where European layouts have their accented letters.
static bool sameInBoth(int key)
{
    return key == kKeyBackspace || key == kKeyTab || key == kKeyReturn || key == kKeyEscape ||
           (key >= kKeySpace && key < 'A') || (key > 'Z' && key <= kKeyDelete) || (key >= 160 && key <= 255);
}

// Every other key SDL 1.2 numbered and SDL 2 has. Left out, for want of a counterpart: the Meta keys (SDL 2 calls
// the Windows keys GUI, which were Super), Break (one key with Pause in SDL 2) and the unused numbers.
struct KeyPair {
    int key;
    SDL_Keycode sdlKey;
};
static const KeyPair kOtherKeys[] = {
    {12, SDLK_CLEAR},        {19, SDLK_PAUSE},
    {256, SDLK_KP_0},        {257, SDLK_KP_1},
    {258, SDLK_KP_2},        {259, SDLK_KP_3},
    {260, SDLK_KP_4},        {261, SDLK_KP_5},
    {262, SDLK_KP_6},        {263, SDLK_KP_7},
    {264, SDLK_KP_8},        {265, SDLK_KP_9},
    {266, SDLK_KP_PERIOD},   {267, SDLK_KP_DIVIDE},
    {268, SDLK_KP_MULTIPLY}, {269, SDLK_KP_MINUS},
    {270, SDLK_KP_PLUS},     {271, SDLK_KP_ENTER},
    {272, SDLK_KP_EQUALS},   {273, SDLK_UP},
    {274, SDLK_DOWN},        {275, SDLK_RIGHT},
    {276, SDLK_LEFT},        {277, SDLK_INSERT},
    {278, SDLK_HOME},        {279, SDLK_END},
    {280, SDLK_PAGEUP},      {281, SDLK_PAGEDOWN},
    {282, SDLK_F1},          {283, SDLK_F2},
    {284, SDLK_F3},          {285, SDLK_F4},
    {286, SDLK_F5},          {287, SDLK_F6},
    {288, SDLK_F7},          {289, SDLK_F8},
    {290, SDLK_F9},          {291, SDLK_F10},
    {292, SDLK_F11},         {293, SDLK_F12},
    {294, SDLK_F13},         {295, SDLK_F14},
    {296, SDLK_F15},         {300, SDLK_NUMLOCKCLEAR},
    {301, SDLK_CAPSLOCK},    {302, SDLK_SCROLLLOCK},
    {303, SDLK_RSHIFT},      {304, SDLK_LSHIFT},
    {305, SDLK_RCTRL},       {306, SDLK_LCTRL},
    {307, SDLK_RALT},        {308, SDLK_LALT},
    {311, SDLK_LGUI},        {312, SDLK_RGUI},
    {313, SDLK_MODE},        {314, SDLK_APPLICATION},
    {315, SDLK_HELP},        {316, SDLK_PRINTSCREEN},
    {317, SDLK_SYSREQ},      {319, SDLK_MENU},
    {320, SDLK_POWER},       {321, 0x20AC /* the euro sign */},
    {322, SDLK_UNDO},
};

SDL_Keycode sdlKeyOf(int key)
{
    if (sameInBoth(key)) return static_cast<SDL_Keycode>(key);
    for (const KeyPair& pair : kOtherKeys)
        if (pair.key == key) return pair.sdlKey;
    return SDLK_UNKNOWN;
}

int keyOfSdl(SDL_Keycode sdlKey)
{
    if (sdlKey >= 0 && sdlKey < kKeyCount && sameInBoth(static_cast<int>(sdlKey))) return static_cast<int>(sdlKey);
    for (const KeyPair& pair : kOtherKeys)
        if (pair.sdlKey == sdlKey) return pair.key;
    return 0;
}

std::string keyName(int key)
{
    const SDL_Keycode sdlKey = sdlKeyOf(key);
    return sdlKey == SDLK_UNKNOWN ? "" : SDL_GetKeyName(sdlKey);
}

int keyFromName(const std::string& name)
{
    return name.empty() ? 0 : keyOfSdl(SDL_GetKeyFromName(name.c_str()));
}
