#pragma once
// The report to hand in ("Отчет для экспертизы"): a title block, the initial
// data, a picture of every floor that holds nodes, the full derivation and
// the results, with page numbers, as one RTF document built from the records
// of the last run.

#include "model/scheme.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>

#include <vector>

// What the title says beside the calculation's own data.
struct TDocumentInfo {
    QString Object; // the building or its part; empty: a line to fill in by hand
    QString Author; // the engineer; empty as above
    QDateTime Time; // when the calculation ran
};

// The object to show for `planFile`: the one remembered for that plan, else
// the plan file's name without its extension (nothing for a plan never
// saved).
QString DocumentObjectFor(const TProgramSettings& settings, const QString& planFile);

// The floors that hold a node, in order: one picture each.
std::vector<int> FloorsWithNodes(const TPipeLine& s);

// A floor as the document shows it: RenderFloorImage cut to the part where
// something is drawn (the background picture, the areas, the nodes and their
// texts), with a margin of white.
QImage DocumentFloorPicture(const TPipeLine& s, int floor);

// The whole document as bytes (Windows-1251). The records are only read.
QByteArray BuildDocumentReport(const TPipeLine& s, QChar sep, const TDocumentInfo& info);
