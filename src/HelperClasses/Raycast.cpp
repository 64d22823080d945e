/*
 * Follows a ray across the level's grid to the first drawn wall and measures how far away it is.
 * Raycast steps from cell to cell and reports through its reference parameters; castRay calls it
 * and works out the distance from the cell, step and side it gets back. Two small geometry helpers
 * follow.
 */
#include "HelperClasses/Raycast.h"

#include <cmath>

static bool insideGrid(const Vector2<int>& cell)
{
    return cell.x >= 0 && cell.x < kMapSize && cell.y >= 0 && cell.y < kMapSize;
}

// hit must be 0 on entry, or no step is taken. It stays 0 when the ray leaves the grid, and the
// cell returned is then the first one outside.
Vector2<int> Raycast(const mapTile (&map)[kMapSize][kMapSize], Vector2<double> rayPos, Vector2<double> rayDir,
                     Vector2<double>& stepDir, int& hit, int& side)
{
    if (!insideGrid(rayPos.x, rayPos.y)) return Vector2<int>(-1, -1);

    const double dx = rayDir.x;
    const double dy = rayDir.y;
    // Ray length between two grid lines of each axis: direction (3, 4) gives 5/3 and 5/4. A zero
    // component gives infinity, so that axis is never stepped.
    const Vector2<double> deltaDist(std::sqrt(1 + dy * dy / (dx * dx)), std::sqrt(1 + dx * dx / (dy * dy)));
    Vector2<double> sideDist(0, 0);
    Vector2<int> mapPos(static_cast<int>(rayPos.x), static_cast<int>(rayPos.y));

    if (rayDir.x < 0) {
        stepDir.x = -1;
        sideDist.x = (rayPos.x - mapPos.x) * deltaDist.x;
    } else {
        stepDir.x = 1;
        sideDist.x = (mapPos.x + 1.0 - rayPos.x) * deltaDist.x;
    }
    if (rayDir.y < 0) {
        stepDir.y = -1;
        sideDist.y = (rayPos.y - mapPos.y) * deltaDist.y;
    } else {
        stepDir.y = 1;
        sideDist.y = (mapPos.y + 1.0 - rayPos.y) * deltaDist.y;
    }

    while (hit == 0) {
        if (sideDist.x < sideDist.y) {
            sideDist.x += deltaDist.x;
            mapPos.x += static_cast<int>(stepDir.x);
            side = 0;
        } else {
            sideDist.y += deltaDist.y;
            mapPos.y += static_cast<int>(stepDir.y);
            side = 1;
        }
        if (!insideGrid(mapPos)) break;
        // Cells with a negative wall are passed through, and the starting cell is not tested.
        if (map[mapPos.x][mapPos.y].wall > 0) hit = 1;
    }
    return mapPos;
}

RayHit castRay(const mapTile (&map)[kMapSize][kMapSize], const Vector2<double>& pos, const Vector2<double>& rayDir)
{
    RayHit ray;
    int hit = 0;
    ray.cell = Raycast(map, pos, rayDir, ray.step, hit, ray.side);
    ray.isWall = hit == 1;
    // Measured in lengths of rayDir. Stepping backwards adds 1 to reach the cell's near face: from
    // 2.5 to cell 1 with direction -1, (1 - 2.5 + 1) / -1 = 0.5.
    ray.distance = ray.side == 0 ? (ray.cell.x - pos.x + (1 - ray.step.x) / 2) / rayDir.x
                                 : (ray.cell.y - pos.y + (1 - ray.step.y) / 2) / rayDir.y;
    return ray;
}

// rayPoint2 is a second point, not a direction, and must differ from the first. The line counts as
// endless both ways: (0,0), (4,0) and point (2,3) give 12 * 12 / 16 = 9.
double SqrDistFromPointToRay(Vector2<double> rayPoint1, Vector2<int> rayPoint2, Vector2<double> point)
{
    const double x1 = rayPoint1.x, y1 = rayPoint1.y;
    const double x2 = rayPoint2.x, y2 = rayPoint2.y;
    const double numerator = std::fabs((y2 - y1) * point.x - (x2 - x1) * point.y + x2 * y1 - y2 * x1);
    const double denom = (y2 - y1) * (y2 - y1) + (x2 - x1) * (x2 - x1);
    return numerator * numerator / denom;
}

int sgn(double val)
{
    if (val > 0) return 1;
    if (val < 0) return -1;
    return 0;
}
