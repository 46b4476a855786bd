#pragma once
// A small RTF reader for tests: checks that a document is one balanced group
// and gives the text a reader shows.

#include <QByteArray>
#include <QString>

#include <optional>

// The visible text: destinations, the font, colour and style tables, the
// information group, field instructions and pictures are skipped; \par and \row give a
// line break, \cell a '|'. Nothing when the braces do not balance to exactly
// one group that ends with the last byte.
std::optional<QString> RtfVisibleText(const QByteArray& rtf);
