// The ray walk through the level's grid, the distance from a point to a line, and the sign of a number.
#pragma once

#include "HelperClasses/MapTile.h"
#include "HelperClasses/Vector2.h"

// Walks a ray from rayPos along rayDir cell by cell until it enters a cell with a positive wall code, and
// returns that cell with hit set to 1. side is 0 when the last step crossed a line x = constant, 1 for
// y = constant; stepDir holds the walk's step signs. A walk that would leave the grid (or that starts outside
// it) stops there with hit still 0: callers must test hit before they use the cell.
Vector2<int> Raycast(const mapTile (&map)[kMapSize][kMapSize], Vector2<double> rayPos, Vector2<double> rayDir,
                     Vector2<double>& stepDir, int& hit, int& side);

// What a ray from a camera meets: the cell where the walk of Raycast stopped, its side and step signs, whether that
// cell is a wall, and the perpendicular distance from the camera plane to that cell's face (not a finite number for
// a degenerate ray). The view's columns and the rules' aim both measure walls through it, so that they agree.
struct RayHit {
    Vector2<int> cell{0, 0};
    Vector2<double> step{0.0, 0.0};
    int side = 0;
    bool isWall = false;
    double distance = 0.0;
};
RayHit castRay(const mapTile (&map)[kMapSize][kMapSize], const Vector2<double>& pos, const Vector2<double>& rayDir);

// Squared distance from point to the infinite line through rayPoint1 and rayPoint2. The design names it; nothing
// in the game calls it.
double SqrDistFromPointToRay(Vector2<double> rayPoint1, Vector2<int> rayPoint2, Vector2<double> point);

// 1 above zero, -1 below, else 0 (so 0 for NaN). The design names it; nothing in the game calls it.
int sgn(double val);
