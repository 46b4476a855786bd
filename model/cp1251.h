#pragma once
// Windows-1251, the single-byte code page of plan files, INI files and reports.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

QString DecodeCp1251(QByteArrayView bytes);

// Characters the code page cannot hold become '?'.
QByteArray EncodeCp1251(const QString& text);

// The byte of `c` in Windows-1251, or -1 when the code page has no such character.
int Cp1251Byte(QChar c);
