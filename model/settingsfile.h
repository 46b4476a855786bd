#pragma once
// Reading and writing "settings.ini".

#include "model/inifile.h"
#include "model/settings.h"

#include <QChar>

// Reads settings.ini into `settings` and `layout`; missing or unusable values
// take their defaults, so this never fails.
void LoadSettings(TProgramSettings& settings, TWindowLayout& layout);

// Writes every key in its fixed order. False when the file cannot be written
// (the caller shows ConfigWriteErrorMessage()).
bool SaveSettings(const TProgramSettings& settings, const TWindowLayout& layout);

// The two halves of the above without the file, with the decimal separator
// of "angle_str" given.
void SettingsFromIni(const TIniFile& ini, TProgramSettings& settings, TWindowLayout& layout,
                     QChar sep);
TIniFile SettingsToIni(const TProgramSettings& settings, const TWindowLayout& layout, QChar sep);
