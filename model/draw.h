#pragma once
// Painting a floor of the scheme.

#include "model/scheme.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <array>
#include <optional>

class QPainter;

// Paints `floor` (0: the active floor). In normal mode only `visible` is
// repainted and elements outside it are skipped; in full mode everything is
// painted. Does nothing while no document is open. Nodes are drawn where they
// are: the canvas pulls them into its image first (ClampNodes).
void DrawScheme(const TPipeLine& s, QPainter& painter, QRect visible, bool fullMode, int floor = 0);

// The picture of one floor (1..255) for a file or a document: the whole work
// area, WorkWidth x WorkHeight pixels, painted in full mode over the floor's
// background picture, whichever floor is active. The marks of editing
// (selection, hover, the area being drawn, the selection rectangle) are left
// out; nodes outside the work area are cut off. A floor without anything on
// it gives a white picture; a null image when the work area cannot be
// allocated.
QImage RenderFloorImage(const TPipeLine& s, int floor);

// One area line in the painter's current pen, then its direction arrow with a
// one-pixel outline in the same colour, filled with the painter's brush.
void DrawAreaLine(const TPipeLine& s, QPainter& painter, int x1, int y1, int x2, int y2);

// Tip and the two base corners of the direction arrow of the line from
// (x1, y1) to (x2, y2); nothing when the line is too short to carry one.
std::optional<std::array<QPoint, 3>> AreaArrow(int x1, int y1, int x2, int y2, int arrowLength,
                                               double arrowAngle);
