#pragma once
// What every fuzz target needs: a Qt application object (offscreen) for the
// picture plugins and the drawing of floors, and a private folder for the
// files a target writes and reads.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// Once per process, before the first input.
void FuzzInit();
// The folder of this process; XDG_CONFIG_HOME points into it.
QString FuzzDir();
// Writes the input to a file of that folder and returns its path.
QString FuzzFile(const QString& name, const uint8_t* data, size_t size);
// Stops the run with a message: a broken promise of the program.
[[noreturn]] void FuzzFail(const char* what);
