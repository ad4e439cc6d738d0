#pragma once

#include <cstdint>

class CEtDrawInfo;
class CExTextElement;

// Hands a row's free space out to its counting elements while a row pass walks them: over
// the gaps between them, over its words, or over both in proportion. The n-th counting
// element receives the share computed at the (n - 1)-th, so the first one gets nothing and
// every share is handed out once. A row split by obstacles is handed out segment by segment.
// See note [justification modes] and note [segments] in CExTextJustifier.cpp.
class CExTextJustifier
{
public:
    void Init(int32_t gaps, int32_t words, int32_t freeSpace, int32_t mode, bool notLast);
    // The row is split by obstacles and the segment Init began is the first of it; last says
    // whether it is also the row's last (the space after it is not in the row's width).
    void SplitByObstacles(bool last);
    // An interval starts the next segment with its own counts and free space.
    void Restart(int32_t gaps, int32_t words, int32_t freeSpace, bool last);
    // The element's extra goes into the record's element extra and, on the first drawing
    // after a layout, into the element's extra width. next is the element after it, null at
    // the end of the list. Answers how much of the extra the row's width does not hold yet
    // (the row grows by it on its first drawing).
    int32_t Step(CExTextElement* element, CExTextElement* next, CEtDrawInfo* record, bool firstDraw);

    int32_t GetMode() const { return m_mode; }
    // Whether Step would give the next elements nothing: no share left and no segment offset
    // pending. Then their steps only count them (TakeIdle).
    bool HandsOutNothing() const { return m_offsetPending == 0 && IsIdle(); }
    // The steps of count elements while the justifier hands out nothing: what Step does for
    // each of them, in one go.
    static void TakeIdle(int32_t count, CEtDrawInfo* record);

private:
    // One share of a kind: the pending share comes out, the next one is computed.
    struct Shares
    {
        int32_t toWiden = 0;
        int32_t share = 0;
        int32_t remainder = 0;
        int32_t pending = 0;

        // Answers the part it will hand out: all of it, or nothing.
        int32_t Start(int32_t count, int32_t part);
        int32_t Take(bool handOut);
    };

    // Nothing to hand out: every element's extra stays the 0 the layout gave it.
    bool IsIdle() const;
    // Starts the shares of a segment; answers the part of the free space they leave.
    int32_t StartShares(int32_t gaps, int32_t words, int32_t freeSpace);

    uint8_t m_notLast = 0;
    uint8_t m_mode = 0;
    uint8_t m_segmented = 0;
    uint8_t m_lastSegment = 1;
    Shares m_gaps;
    Shares m_words;
    // Segmented rows: the room the current segment leaves after its text, and the offset the
    // element that started the segment still has to take (with the part of it that lies
    // after the row's width).
    int32_t m_rest = 0;
    int32_t m_offset = 0;
    int32_t m_offsetGrowth = 0;
    uint8_t m_offsetPending = 0;
};
