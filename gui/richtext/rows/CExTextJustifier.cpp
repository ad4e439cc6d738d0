#include "gui/richtext/rows/CExTextJustifier.h"

#include "gui/richtext/elements/CExTextElement.h"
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

void CExTextJustifier::Shares::Start(int32_t count, int32_t part)
{
    *this = Shares();
    if (count > 1 && part > 0) {
        toWiden = count - 1;
        share = part / toWiden;
        remainder = part % toWiden;
    }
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
    int32_t gapPart = freeSpace;
    int32_t wordPart = freeSpace;
    if (mode == 9) {
        const int32_t g = gaps > 0 ? gaps - 1 : gaps;
        const int32_t w = words > 0 ? words - 1 : 0;
        const int32_t total = g + w;
        if (total > 0) {
            gapPart = static_cast<int32_t>(static_cast<float>(g) / static_cast<float>(total) *
                                           static_cast<float>(freeSpace));
            wordPart = freeSpace - gapPart;
        }
    }
    const bool gapsTakePart = mode == 6 || mode == 9;
    const bool wordsTakePart = mode == 8 || mode == 9 || (mode == 5 && notLast);
    m_gaps.Start(gapsTakePart ? gaps : 0, gapPart);
    m_words.Start(wordsTakePart ? words : 0, wordPart);
}

bool CExTextJustifier::IsIdle() const
{
    return m_gaps.toWiden == 0 && m_gaps.remainder == 0 && m_gaps.pending == 0 && m_words.toWiden == 0 &&
           m_words.remainder == 0 && m_words.pending == 0;
}

void CExTextJustifier::Step(CExTextElement* element, CExTextElement* next, CEtDrawInfo* record,
                            bool firstDraw)
{
    if (element == nullptr || record == nullptr)
        return;
    if (IsIdle()) {
        ++record->m_runCounter;
        record->m_elementExtra = 0;
        return;
    }
    const bool handOut = firstDraw && record->m_passKind == CEtDrawInfo::kDraw;
    const bool spacing = element->HasTrait(kExTraitSpacingItem);
    // While distribution is paused a run of counting elements is one gap.
    const bool firstOfRun = record->m_distributionPaused == 0 || record->m_runCounter == 0;
    ++record->m_runCounter;
    int32_t extra = 0;
    if (spacing && firstOfRun) {
        extra += m_gaps.Take(handOut);
        record->m_runRect.right += m_gaps.pending;
    }
    if (spacing) {
        const bool joined =
            element->HasTrait(kExTraitWordChar) && next != nullptr && next->HasTrait(kExTraitWordChar);
        if (!joined)
            extra += m_words.Take(handOut);
    }
    record->m_elementExtra = extra;
    if (firstDraw)
        element->SetExtraWidth(extra);
}
