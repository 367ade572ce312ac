// The two cloud layers behind the menu and the game screen.
#pragma once

// Both cloud pictures tile at this pitch in both directions.
inline constexpr int CloudPitch = 256;

// Sets the drawing colour and alpha of the game screen's upper layer for a level
// index: the tint cycles with the level.
void SetLevelCloudTint(int level);

// The lower layer, opaque and still.
void DrawLowerClouds();
// The upper layer in the current colour and alpha, shifted right by offset
// (0..255); it has one column more so that the shift never shows a gap.
void DrawUpperClouds(int offset);
