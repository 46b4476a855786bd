#pragma once
// The plan file (*.OVP) and the floor pictures beside it.

#include "model/scheme.h"

#include <QString>

// Reads a plan file and its floor pictures. On success the scheme is reset as
// by New and holds the plan (FileName = path, modified), and the host is told
// documentReplaced(); on failure the scheme is left exactly as it was and
// `error` holds a Russian message naming the file and the line.
// The command line calculates without pictures and passes false for `pictures`
// unless it draws the floors.
bool ReadPlanFile(TPipeLine& s, const QString& path, QChar sep, QString& error,
                  bool pictures = true);

// Writes the plan file and the picture of every floor that has one, each
// through a temporary file and an atomic rename. On success FileName = path.
// On failure the previous files are intact and `error` holds the message.
bool WritePlanFile(TPipeLine& s, const QString& path, QChar sep, QString& error);

// The picture file of a floor: the plan path without its last three
// characters, then "im" and the floor number (a.OVP -> a.im2).
QString PictureFilePath(const QString& planPath, int floor);

// Completes or undoes a save of this plan that was interrupted (the program
// killed or the machine stopped half-way), so that the plan and its pictures
// on disk belong together. Reading and writing the plan call it first.
void RecoverInterruptedSave(const QString& planPath);

// The message shown when saving fails.
QString PlanSaveErrorMessage();
