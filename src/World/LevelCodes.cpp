/*
 * Sorts level codes by way of the enemy rows and the texture table; a raw file value goes through
 * storedEnemyCode before placedBy, which has no test for 18.
 */
#include "World/LevelCodes.h"

#include "HelperClasses/Assets.h"

const char* const kLevelBlockNames[kLevelBlocks] = {"floor", "wall", "enemy", "ceiling"};

Placement placedBy(std::int32_t code)
{
    if (code == 0) return {Placed::Nothing, kNoKind};
    if (code == kMarkerCode) return {Placed::Marker, kNoKind};
    if (code == kBottleCode) return {Placed::Bottle, kNoKind};
    for (int kind = 0; kind < kEnemyKinds; ++kind) {
        const Enemies enemy = static_cast<Enemies>(kind);
        // The boss is found by its row like any other kind; just its Placed value differs.
        if (enemyKind(enemy)->code == code) return {enemy == eBoss ? Placed::Boss : Placed::Enemy, enemy};
    }
    return {Placed::Unknown, kNoKind};
}

std::int32_t storedEnemyCode(std::int32_t fileValue)
{
    return fileValue == kFileMarkerCode ? kMarkerCode : fileValue;
}

bool drawsTexture(std::int32_t code)
{
    // The range test must come first: it keeps the index from 0 to kTextureSlots - 1.
    return code >= 1 && code <= kTextureSlots && kTextureFiles[static_cast<size_t>(code - 1)] != nullptr;
}
