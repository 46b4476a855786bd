#pragma once
// Opening a file with the desktop's program for its type (the report).
// Behind an interface so that tests launch nothing.

#include <QString>

class DesktopShell {
public:
    virtual ~DesktopShell() = default;
    // True when a program was started for the file.
    virtual bool openDocument(const QString& path) = 0;
};

class SystemShell : public DesktopShell {
public:
    bool openDocument(const QString& path) override;
};
