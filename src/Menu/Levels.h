// The Levels screen, opened from the title: every level of the campaign reached once, each with its best time at
// the difficulty chosen and its par. Up and Down (or the pointer) choose one, Enter (or a click) plays it alone from
// a fresh start at that difficulty and keeps its record, Left and Right change the difficulty, Esc goes back.
#pragma once

#include "Menu/Campaign.h"
#include "Menu/Records.h"

#include <vector>

class Song;

// Returns on Esc, on Back or on a close request. The title's song goes on meanwhile, and plays again after a level.
void ShowLevels(Song& song);

std::vector<const CampaignLevel*> reachedLevels(const Records& records); // in the campaign's order

extern const char* const kLevelsPageFile;   // 800 x 600, the board the levels are written on
extern const char* const kLevelsButtonFile; // the title's way here
