#pragma once
// Report bytes in test failures as readable text rather than a list of bytes.

#include "model/cp1251.h"

#include <QByteArray>

#include <ostream>

inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
    *os << '"' << DecodeCp1251(bytes).toStdString() << '"';
}
