// Every picture of the game, each painted into a cairo context whose origin is
// the picture's top-left corner and whose size the manifest gives.
#pragma once

#include <cairo.h>

namespace art {

enum class Bug { Pimsy, Narla };
enum class BlockColour { Blue, Green, Purple, Red, Yellow, Joker };
enum class BlockKind { Light, Heavy, Locked };
enum class Gem { Teal, White, Orange };

// One ladybird in a 32 x 32 cell facing up; `blink` closes its eyes.
void PaintLadybird(cairo_t* cr, Bug bug, bool blink);
void PaintBlock(cairo_t* cr, BlockKind kind, BlockColour colour);
// The colour's own symbol, centred on (cx, cy), about `size` pixels across.
void PaintBlockSymbol(cairo_t* cr, BlockColour colour, double cx, double cy, double size);
void PaintConnector(cairo_t* cr, int width, int height);
void PaintDiamond(cairo_t* cr, Gem gem);
void PaintStar(cairo_t* cr, BlockColour colour, int size);

// Connections of a wall piece: the pipe leaves the centre through these edges.
inline constexpr int PipeUp = 1, PipeRight = 2, PipeDown = 4, PipeLeft = 8;
void PaintFloor(cairo_t* cr);
void PaintWall(cairo_t* cr, int mask);

void PaintCloudSky(cairo_t* cr, int size);
void PaintCloudVeil(cairo_t* cr, int size);

void PaintMoveArrow(cairo_t* cr);
void PaintCursor(cairo_t* cr);
void PaintButton(cairo_t* cr, int width, int height, bool hover);

void PaintLogo(cairo_t* cr, int width, int height);
void PaintLoading(cairo_t* cr, int width, int height);
void PaintFinale(cairo_t* cr, int width, int height);

}  // namespace art
