// Placeholder until the input-data check is built.
#include "model/inputcheck.h"

bool CheckInputData(const TPipeLine&, QString& text) {
    text.clear();
    return false;
}
