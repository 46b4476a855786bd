#pragma once
// Reading and writing "settings.ini".

#include "model/scheme.h"
#include "model/settings.h"

// Reads settings.ini into the scheme's settings and `layout`; missing or
// unusable values take their defaults, so this never fails.
void LoadSettings(TPipeLine& s, TWindowLayout& layout);

// Writes every key in its fixed order. False when the file cannot be written
// (the caller shows ConfigWriteErrorMessage()).
bool SaveSettings(const TPipeLine& s, const TWindowLayout& layout);
