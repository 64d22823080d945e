// The design's free helpers, one unit per concern: sound, pictures and the ray walk. New code includes the unit
// it needs.
#pragma once

#include "HelperClasses/Pictures.h"
#include "HelperClasses/Raycast.h"
#include "Platform/Sound.h"
