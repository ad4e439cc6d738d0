#include "gui/richtext/rows/CExTextJustifier.h"

#include <algorithm>

#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/engines/EngineSteps.h"
#include "gui/richtext/passes/CEtDrawInfo.h"

// note [justification modes]
// | mode | gaps (every counting element) | words (runs of joined elements) |
// |------|-------------------------------|---------------------------------|
// | 5    | no                            | yes, except on a paragraph's    |
// |      |                               | last automatically wrapped row  |
// | 6    | yes                           | no                              |
// | 8    | no                            | yes                             |
// | 9    | yes, its part of the space    | yes, the rest                   |
// Mode 9 splits the free space by the number of places to widen of each kind. Every
// other mode leaves the row as it is.

// note [segments]
// An obstacle splits a row into segments: the row's own first one, then one after each
// interval (the spacer that jumps over the obstacle). Each segment is justified alone with
// its own counts and free space. The free space of a segment before an obstacle lies inside
// the row's width, up to the obstacle's left; the last segment's lies after the row's width.
// A segment its mode does not justify is aligned inside its own room: the row's first
// segment by the row's offset (CExTextRowNormal::AlignShift), each later one by its
// interval, which grows by what the previous segment left after its text and by the lead
// of its own segment. So a centred segment sits midway between the obstacles around it and
// the text after an obstacle never runs into it.

int32_t CExTextJustifier::Shares::Start(int32_t count, int32_t part)
{
    *this = Shares();
    if (count <= 1 || part <= 0)
        return 0;
    toWiden = count - 1;
    share = part / toWiden;
    remainder = part % toWiden;
    return part;
}

int32_t CExTextJustifier::Shares::Take(bool handOut)
{
    const int32_t given = handOut ? pending : 0;
    if (toWiden > 0 || remainder > 0) {
        pending = share;
        if (remainder > 0) {
            ++pending;
            --remainder;
        }
        if (toWiden > 0)
            --toWiden;
    } else {
        pending = 0;
    }
    return given;
}

void CExTextJustifier::Init(int32_t gaps, int32_t words, int32_t freeSpace, int32_t mode, bool notLast)
{
    m_mode = static_cast<uint8_t>(mode);
    m_notLast = notLast ? 1 : 0;
    m_segmented = 0;
    m_lastSegment = 1;
    m_offset = 0;
    m_offsetGrowth = 0;
    m_offsetPending = 0;
    m_rest = StartShares(gaps, words, freeSpace);
}

int32_t CExTextJustifier::StartShares(int32_t gaps, int32_t words, int32_t freeSpace)
{
    int32_t gapPart = freeSpace;
    int32_t wordPart = freeSpace;
    if (m_mode == 9) {
        const int32_t g = gaps > 0 ? gaps - 1 : gaps;
        const int32_t w = words > 0 ? words - 1 : 0;
        const int32_t total = g + w;
        if (total > 0) {
            gapPart = static_cast<int32_t>(static_cast<float>(g) / static_cast<float>(total) *
                                           static_cast<float>(freeSpace));
            wordPart = freeSpace - gapPart;
        }
    }
    const bool gapsTakePart = m_mode == 6 || m_mode == 9;
    const bool wordsTakePart = m_mode == 8 || m_mode == 9 || (m_mode == 5 && m_notLast != 0);
    const int32_t dealt =
        m_gaps.Start(gapsTakePart ? gaps : 0, gapPart) + m_words.Start(wordsTakePart ? words : 0, wordPart);
    return std::max(freeSpace - dealt, 0);
}

void CExTextJustifier::SplitByObstacles(bool last)
{
    m_segmented = 1;
    m_lastSegment = last ? 1 : 0;
    // The row's offset placed the first segment; what it leaves goes to the next interval.
    m_rest -= AlignOffset(m_rest, 0, m_mode);
}

void CExTextJustifier::Restart(int32_t gaps, int32_t words, int32_t freeSpace, bool last)
{
    if (m_segmented == 0)
        SplitByObstacles(false);
    const int32_t carried = m_rest;
    m_lastSegment = last ? 1 : 0;
    m_rest = StartShares(gaps, words, freeSpace);
    const int32_t lead = AlignOffset(m_rest, 0, m_mode);
    m_rest -= lead;
    m_offset = carried + lead;
    m_offsetGrowth = last ? lead : 0;
    m_offsetPending = 1;
}

bool CExTextJustifier::IsIdle() const
{
    return m_gaps.toWiden == 0 && m_gaps.remainder == 0 && m_gaps.pending == 0 && m_words.toWiden == 0 &&
           m_words.remainder == 0 && m_words.pending == 0;
}

void CExTextJustifier::TakeIdle(int32_t count, CEtDrawInfo* record)
{
    record->m_runCounter += count;
    record->m_elementExtra = 0;
}

int32_t CExTextJustifier::Step(CExTextElement* element, CExTextElement* next, CEtDrawInfo* record,
                               bool firstDraw)
{
    if (element == nullptr || record == nullptr)
        return 0;
    const bool handOut = firstDraw && record->m_passKind == CEtDrawInfo::kDraw;
    int32_t extra = 0;
    int32_t growth = 0;
    if (m_offsetPending != 0) {
        // The interval that restarted the distribution takes its segment's offset.
        m_offsetPending = 0;
        extra = handOut ? m_offset : 0;
        growth = handOut ? m_offsetGrowth : 0;
    }
    if (IsIdle()) {
        ++record->m_runCounter;
        record->m_elementExtra = extra;
        if (firstDraw && extra != 0)
            element->SetExtraWidth(extra);
        return growth;
    }
    const bool spacing = element->HasTrait(kExTraitSpacingItem);
    // While distribution is paused a run of counting elements is one gap.
    const bool firstOfRun = record->m_distributionPaused == 0 || record->m_runCounter == 0;
    ++record->m_runCounter;
    int32_t shares = 0;
    if (spacing && firstOfRun) {
        shares += m_gaps.Take(handOut);
        record->m_runRect.right += m_gaps.pending;
    }
    if (spacing) {
        const bool joined =
            element->HasTrait(kExTraitWordChar) && next != nullptr && next->HasTrait(kExTraitWordChar);
        if (!joined)
            shares += m_words.Take(handOut);
    }
    extra += shares;
    record->m_elementExtra = extra;
    if (firstDraw)
        element->SetExtraWidth(extra);
    // Shares of a segment before an obstacle fill room the row's width already holds.
    return growth + (m_lastSegment != 0 ? shares : 0);
}
