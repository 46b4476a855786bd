// Placeholder until the drawing is built.
#include "model/draw.h"

void DrawScheme(TPipeLine&, QPainter&, QSize, QRect, bool) {}
void DrawAreaLine(const TPipeLine&, QPainter&, int, int, int, int) {}
