#pragma once
// Painting a floor of the scheme.

#include "model/resultsoverlay.h"
#include "model/scheme.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <array>
#include <optional>

class QPainter;

// Paints `floor` (0: the active floor) in scheme pixels through the
// painter's transform, which may scale (the canvas's zoom): node sizes, line
// widths and texts scale with it, no line gets thinner than a pixel of the
// device, and a background picture shown enlarged is filtered smoothly.
// Smaller than 1:1, texts too small to read and arrows too short to see are
// left out and tiny circles become dots, so that a whole floor paints within
// a frame; at 1:1 and above everything is drawn. In
// normal mode only `visible` (scheme pixels) is repainted and elements
// outside it are skipped; in full mode everything is painted. Does nothing
// while no document is open. Nodes are drawn where they are: the canvas pulls
// them into its image first (ClampNodes).
//
// With `results` the results of a calculation are painted over the scheme in
// a second pass: every area in the colour of its state with its time (and
// delay), the path of the flow that reaches the design exit last thicker,
// the latest arrival at every exit and the mark of the design exit; labels
// that would cover others are left out. Results of another revision of the
// document than the scheme's are not drawn.
void DrawScheme(const TPipeLine& s, QPainter& painter, QRect visible, bool fullMode, int floor = 0,
                const TResultsOverlay* results = nullptr);

// The picture of one floor (1..255) for a file or a document: the whole work
// area, WorkWidth x WorkHeight pixels, painted in full mode over the floor's
// background picture, whichever floor is active. The marks of editing
// (selection, hover, the area being drawn, the selection rectangle) are left
// out; nodes outside the work area are cut off. A floor without anything on
// it gives a white picture; a null image when the work area cannot be
// allocated. `results` as for DrawScheme: printing and the picture export pass
// the results shown on the plan; the report to hand in shows the plan alone.
// A larger `size` (the canvas when the window is larger than the work area,
// as printing and export take it) widens the picture to it; a smaller one is
// ignored.
QImage RenderFloorImage(const TPipeLine& s, int floor, const TResultsOverlay* results = nullptr,
                        QSize size = {});

// What `floor` shows, in scheme pixels: its nodes with their marks and
// labels, the areas drawn on it and its background picture; a null rectangle
// for an empty floor. "По размеру окна" fits this into the window.
QRect FloorExtent(const TPipeLine& s, int floor);

// The colour of an area in the results: green free, orange close to what the
// path carries, red congested.
QColor AreaStateColor(TAreaState state);

// One area line in the painter's current pen, then its direction arrow (when
// ShowArrows is on and it is not too small to see) with a one-pixel outline
// in the same colour, filled with the painter's brush.
void DrawAreaLine(const TPipeLine& s, QPainter& painter, int x1, int y1, int x2, int y2);

// Tip and the two base corners of the direction arrow of the line from
// (x1, y1) to (x2, y2); nothing when the line is too short to carry one.
std::optional<std::array<QPoint, 3>> AreaArrow(int x1, int y1, int x2, int y2, int arrowLength,
                                               double arrowAngle);
