#pragma once
// The report files: one per calculation in the program's private report
// folder, named after the plan, the time and the kind of report, so that a
// word processor still showing an earlier report never hides a newer one;
// old ones are cleared away at start-up, and the engineer saves a copy of the
// last one wherever the plan belongs.

#include <QDateTime>
#include <QString>

#include <optional>

// A new kind also needs its word in reportfiles.cpp.
enum class ReportKind { Full, Summary, Document };

// The last words of a report file's name: "полный", "сводный",
// "для экспертизы".
QString ReportKindWord(ReportKind kind);

// The name a report takes after its plan: the plan file's name without its
// extension, "Новый" for a plan never saved.
QString ReportPlanName(const QString& planFile);

// "<plan> <yyyy-MM-dd HH-mm-ss> <kind>.rtf" in `folder`, for a report written
// at `time`. When a file of that name is there already (two reports within a
// second), " (2)", " (3)", ... goes before ".rtf". The plan part is shortened
// when the whole name would be too long for the file system.
QString NewReportPath(const QString& folder, const QString& planFile, ReportKind kind,
                      const QDateTime& time);

// The time in a file name that NewReportPath gives, in local time; nothing
// for any other name.
std::optional<QDateTime> ReportFileTime(const QString& fileName);

// Days a report stays in the report folder.
constexpr int kReportKeepDays = 30;

// Removes the reports in `folder` that NewReportPath named, written more than
// kReportKeepDays days before `now` and not changed since. Other files,
// folders and links are left alone. Returns how many were removed.
int RemoveOldReports(const QString& folder, const QDateTime& now);

// Copies the report file `report` to `target` through a temporary file and an
// atomic rename. Refuses to write over the plan file `planFile` or one of its
// floor pictures. False with a Russian message naming the place and the
// reason; an earlier file at `target` then stays as it was.
bool SaveReportCopy(const QString& report, const QString& target, const QString& planFile,
                    QString& error);
