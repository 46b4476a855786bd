#pragma once
// The one number format of the program: files, messages, hints and reports.

#include <QChar>
#include <QString>
#include <QStringView>

#include <optional>

// Shortest decimal text with at most 15 significant digits, no trailing zeros,
// `sep` as the decimal separator; exponent form ("1E-5", "1.5E20") below
// 0.0001 and from 1E15 up.
QString FormatGeneral(double x, QChar sep);

// Decimal text with a point or a comma as separator (surrounding blanks
// allowed, optional exponent). Nothing for text that is not a finite number.
std::optional<double> ParseReal(QStringView text, QChar sep);

// Leading decimal integer of a line ("12 anything" gives 12); nothing when
// the line does not start with a number or the number does not fit.
std::optional<long long> ParseLeadingInteger(QStringView text);

// The decimal separator of the user's locale: the only place that asks.
QChar LocaleDecimalSeparator();
