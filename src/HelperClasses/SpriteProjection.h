// Where an object's billboard lands in a picture: a square one cell wide and one cell tall, standing on the floor
// like a wall of one cell at the same distance. The sprite pass draws by it and the rules aim by it, so that what
// the spray hits is what the design's picture shows under the crosshair.
#pragma once

#include "HelperClasses/Vector2.h"

struct SpriteProjection {
    double depth; // transformY: distance in front of the camera plane
    int screenX;  // column of the sprite's centre
    int size;     // height and width in pixels
    int drawStartX, drawEndX, drawStartY, drawEndY;
};

// False when the object stands behind the camera plane or at the eye. An object so far to a side that no column
// of the picture can show it gets an empty range of columns. One unit away, the sprite is focal pixels square.
bool projectSprite(const Vector2<double>& pos, const Vector2<double>& dir, const Vector2<double>& plane,
                   const Vector2<double>& object, int width, int height, double focal, SpriteProjection& sprite);
// Whether the sprite, seen as a segment one cell wide across the view, reaches inside both edges of the view.
bool reachesIntoView(const Vector2<double>& pos, const Vector2<double>& dir, const Vector2<double>& plane,
                     const Vector2<double>& object);
