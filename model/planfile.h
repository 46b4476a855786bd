#pragma once
// The plan file (*.OVP) and the floor pictures beside it.

#include "model/scheme.h"

#include <QString>

#include <functional>

class FileTransaction;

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

// What a save writes, taken from the scheme: a copy of the document (its
// pictures, [1..FloorCount], shared; they never change) and the decimal
// separator. Taking it is quick; the formatting and encoding happen when it
// is staged, which may run on another thread while the scheme is edited.
struct TPlanFiles {
    TSnapshot Document;
    QChar Separator = u',';
};

// False, with the message in `error`, when the scheme holds a number that
// could not be read back.
bool PreparePlanFiles(const TPipeLine& s, QChar sep, TPlanFiles& files, QString& error);

// Stages the plan file at `path` and its pictures in `save`, and the removal
// of picture files of floors that have none. A floor for which
// `keepPicture(n)` is true keeps its picture file as it is on disk. False
// when a file could not be staged.
bool StagePlanFiles(const TPlanFiles& files, const QString& path, FileTransaction& save,
                    const std::function<bool(int floor)>& keepPicture = {});

// The picture file of a floor: the plan path without its last three
// characters, then "im" and the floor number (a.OVP -> a.im2).
QString PictureFilePath(const QString& planPath, int floor);

// `path` names the plan file `planPath` or the picture file of one of its
// floors, through links and whatever the case of the letters on a file
// system that ignores it: writing anything else there would damage the plan.
// False when `path` does not exist.
bool IsPlanOrPictureFile(const QString& path, const QString& planPath);

// Completes or undoes a save of this plan that was interrupted (the program
// killed or the machine stopped half-way), so that the plan and its pictures
// on disk belong together. Reading and writing the plan call it first.
void RecoverInterruptedSave(const QString& planPath);

// The message shown when saving fails.
QString PlanSaveErrorMessage();
