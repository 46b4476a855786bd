// Placeholder until selection and clipboard are built.
#include "model/selection.h"

void ClearSelection(TPipeLine&) {}
void MoveSelection(TPipeLine&) {}
void DeleteSelection(TPipeLine&) {}
void CopySelection(TPipeLine&) {}
void PasteClipboard(TPipeLine&) {}
void ResetAllNumbers(TPipeLine&) {}
bool HasSelection(const TPipeLine&) { return false; }
bool ClipboardHasContent(const TPipeLine&) { return false; }
