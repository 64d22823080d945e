// What a tick makes happen for the senses, in the order it happens. The rules report it and do nothing about it:
// the Game starts the sounds and feeds the captions, the cues of being hit and a demo's checks from these.
#pragma once

#include "Character/Enemy.h"
#include "HelperClasses/Vector2.h"
#include "Platform/SoundHandle.h"

enum class WorldEventKind {
    Sound,      // an effect to start: the spray, a bug's cry, a bottle taken, the boss's laugh
    Quip,       // a line Dorv says with a shot
    Taunt,      // a line the boss says as its face changes
    Spray,      // the player sprayed the can, where he stands
    Shot,       // a bug fired at the player: which kind, from where
    Sprayed,    // a bug was hit by the spray: which kind, where, and whether it died
    PickedUp,   // a marker or a bottle was taken, where it lay
    EmptySpray, // the trigger was pressed with an empty can, where the player stands
    Hit,        // a shot hit the player: where it flew from, and its damage
};

struct WorldEvent {
    WorldEventKind kind = WorldEventKind::Sound;
    Mix_Chunk* sound = nullptr; // Sound, Quip, Taunt
    Vector2<double> place{0.0, 0.0};
    Enemies bug = kNoKind; // Shot, Sprayed
    bool killed = false;   // Sprayed
    bool bottle = false;   // PickedUp: a bottle, else a marker
    int damage = 0;        // Hit
};
