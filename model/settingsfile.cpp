// Placeholder until the settings file is built.
#include "model/settingsfile.h"

void LoadSettings(TPipeLine&, TWindowLayout&) {}
bool SaveSettings(const TPipeLine&, const TWindowLayout&) { return false; }
