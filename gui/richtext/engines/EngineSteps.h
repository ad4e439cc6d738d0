#pragma once

#include <cstdint>

class CEtCalcInfo;
class CExTextElement;
class CExTexter;
class CSGPEntity;

// The element of a texter's list, null for its terminator. A texter's list holds text
// elements only, so the walks cast without asking the run-time type system, which would
// cost more than the step itself.
CExTextElement* TextElementOf(CExTexter* texter, CSGPEntity* entity);
// Where a piece of `needed` pixels starts in `available` pixels for a horizontal alignment
// code: 2 centre, 3 right, 7 centre only when narrower; any other code 0. Division truncates
// toward zero, so a piece wider than the space shifts left by half the excess when centred.
int32_t AlignOffset(int32_t available, int32_t needed, int32_t code);
// The same for a vertical alignment code: 1 bottom, 2 and 7 middle, 4 the given value.
int32_t VAlignOffset(int32_t available, int32_t needed, int32_t value, int32_t code);
// The scan mode of the texter's first row header; 0 without one.
uint8_t GetTextScanMode(CExTexter* texter);
// The mode when it is not 0, else the texter's.
uint8_t ScanModeOr(CExTexter* texter, int32_t mode);
// The scan mode of a text's last allowed row: it always ends with an ellipsis.
uint8_t ScanModeForLastRow(uint8_t mode);
// The walk's step over generated elements: the one left pending is taken out of the list
// and deleted; a generated element becomes pending and is skipped (true). A caret stop
// becomes the pass's last glyph.
bool SkipGenerated(CExTexter* texter, CExTextElement* element, CEtCalcInfo* pass);
// Takes the pending generated element out of the list and deletes it.
void DropPendingGenerated(CExTexter* texter, CEtCalcInfo* pass);
// Before a walk: every generated element of the last layout is taken out of the list and
// deleted, so that the walk meets only those it makes itself (which it then skips).
void RemoveGeneratedElements(CExTexter* texter, CEtCalcInfo* pass);
