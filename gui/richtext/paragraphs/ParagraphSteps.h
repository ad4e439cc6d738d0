#pragma once

#include <cstdint>

class CEtDrawInfo;
class CExFlowInfo;
class CExTextRowHeader;

// The bullet counters of a draw pass: a bullet of the level (0-255) counts on at its level,
// and returning to a lower level restarts the level left; a paragraph without a bullet
// (type 0) restarts all numbering. Answers the bullet's index (0 without a bullet).
int32_t NumberBullet(CEtDrawInfo* pass, int32_t bulletType, int32_t level);

// The spacing a header brings: the space after the paragraph before and the space before
// this one wait to be added above the next row; the pass keeps the header's spacings.
void TakeSpacing(CExFlowInfo* pass, CExTextRowHeader* header);
