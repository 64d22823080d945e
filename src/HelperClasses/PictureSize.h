// The design's picture: 800 x 600 pixels. Every screen is laid out on it, the story's pictures are drawn for it,
// the window opens at multiples of it, and the rules aim in it, whatever size the world is drawn at.
#pragma once

inline constexpr int kPictureWidth = 800;
inline constexpr int kPictureHeight = 600;
// The crosshair stands in the middle of the picture.
inline constexpr int kCrosshairColumn = kPictureWidth / 2;
inline constexpr int kCrosshairRow = kPictureHeight / 2;
