#pragma once
// The hints the canvas shows over a node and over an area, one line each
// for what the engineer checks at a glance. Reals use the general number
// format with `sep` as the decimal separator.

#include <QChar>
#include <QString>

struct TPipeLine;

QString NodeHint(const TPipeLine& s, int node, QChar sep);
QString AreaHint(const TPipeLine& s, int area, QChar sep);
