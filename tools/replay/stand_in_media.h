// Pictures and sounds that exist only in memory, under the identifiers the
// playfield and the particles use, so that headless runs draw and play exactly
// what the game would without reading the Media folder. A stand-in sound's path
// is its identifier, so the headless audio record names the sounds played.
#pragma once

#include <string>
#include <vector>

// Every sprite identifier the playfield and its particles draw.
std::vector<std::string> PlayfieldSpriteIds();
// Empties SpriteBank and SoundBank and fills them with stand-ins.
void InstallStandInMedia();
