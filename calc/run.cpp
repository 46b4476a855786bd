// Placeholder until the calculation run is built.
#include "calc/run.h"

QString Calculate(TPipeLine&, QChar) { return {}; }
