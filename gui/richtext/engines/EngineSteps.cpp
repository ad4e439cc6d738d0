#include "gui/richtext/engines/EngineSteps.h"

#include <algorithm>

#include "gui/richtext/document/CExTextLiner.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/scanners/CExTextScanner.h"

namespace {

int32_t HalfOf(int64_t difference)
{
    return static_cast<int32_t>(std::clamp<int64_t>(difference / 2, INT32_MIN, INT32_MAX));
}

int32_t ClampedOffset(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

int32_t AlignOffset(int32_t available, int32_t needed, int32_t code)
{
    const int64_t difference = int64_t{available} - needed;
    switch (code) {
    case 2:
        return HalfOf(difference);
    case 3:
        return ClampedOffset(difference);
    case 7:
        return needed < available ? HalfOf(difference) : 0;
    default:
        return 0;
    }
}

int32_t VAlignOffset(int32_t available, int32_t needed, int32_t value, int32_t code)
{
    const int64_t difference = int64_t{available} - needed;
    switch (code) {
    case 1:
        return ClampedOffset(difference);
    case 2:
    case 7:
        return HalfOf(difference);
    case 4:
        return value;
    default:
        return 0;
    }
}

CExTextElement* TextElementOf(CExTexter* texter, CSGPEntity* entity)
{
    if (entity == nullptr || texter == nullptr || texter->IsTerminator(entity))
        return nullptr;
    return static_cast<CExTextElement*>(entity);
}

uint8_t GetTextScanMode(CExTexter* texter)
{
    auto* header = texter != nullptr ? dynamic_cast<CExTextElement*>(texter->GetFirstRowHeader()) : nullptr;
    return header != nullptr ? static_cast<uint8_t>(header->GetScanMode() & 0xf) : 0;
}

uint8_t ScanModeOr(CExTexter* texter, int32_t mode)
{
    return mode != 0 ? static_cast<uint8_t>(mode & 0xf) : GetTextScanMode(texter);
}

uint8_t ScanModeForLastRow(uint8_t mode)
{
    ClampEllipsisMode(&mode);
    return mode;
}

void DropPendingGenerated(CExTexter* texter, CEtCalcInfo* pass)
{
    CExTexter* owner = texter != nullptr ? texter : (pass != nullptr ? pass->m_texter : nullptr);
    if (pass == nullptr || pass->m_pendingAutoLineFeed == nullptr || owner == nullptr)
        return;
    CExTextElement* pending = pass->m_pendingAutoLineFeed;
    pass->m_pendingAutoLineFeed = nullptr;
    if (pass->m_lastGlyph == pending)
        pass->m_lastGlyph = nullptr;
    // Out of the list it belongs to nothing: releasing an element does nothing, so it is
    // deleted here or every layout would leak what it replaced.
    owner->Detach(pending);
    delete pending;
}

bool SkipGenerated(CExTexter* texter, CExTextElement* element, CEtCalcInfo* pass)
{
    if (pass == nullptr || element == nullptr)
        return false;
    DropPendingGenerated(texter, pass);
    // A plain character answers from its stored traits: the walk before every layout asks
    // each element of the text.
    if (element->HasTraitQuick(kExTraitGenerated)) {
        pass->m_pendingAutoLineFeed = element;
        return true;
    }
    if (element->HasTraitQuick(kExTraitCaretStop))
        pass->m_lastGlyph = element;
    return false;
}

void RemoveGeneratedElements(CExTexter* texter, CEtCalcInfo* pass)
{
    if (texter == nullptr || pass == nullptr)
        return;
    DropPendingGenerated(texter, pass);
    CExTextLiner* engine = texter->GetEngine();
    CSGPEntity* const terminator = texter->GetTerminator();
    // The pass's last glyph and whether a generated element waits live in locals across the
    // plain characters, nearly every element, and meet the pass around each other element's
    // step, which may read and change both.
    CExTextElement* lastGlyph = pass->m_lastGlyph;
    bool pending = pass->m_pendingAutoLineFeed != nullptr;
    for (CSGPEntity* e = terminator->GetNext(); e != terminator;) {
        if (!pending) {
            // SkipGenerated for plain characters, which no layout makes: nothing pending to
            // drop, only a caret stop to note.
            for (; e != terminator; e = e->GetNext()) {
                const uint32_t traits = static_cast<CExTextElement*>(e)->GetStoredPlainTraits();
                if (traits == 0)
                    break;
                lastGlyph =
                    (traits & (1U << kExTraitCaretStop)) != 0 ? static_cast<CExTextElement*>(e) : lastGlyph;
            }
            if (e == terminator)
                break;
        }
        CSGPEntity* next = e->GetNext();
        auto* element = static_cast<CExTextElement*>(e);
        pass->m_lastGlyph = lastGlyph;
        if (SkipGenerated(texter, element, pass) && engine != nullptr)
            engine->OnGeneratedElementRemoved(texter, element, pass);
        lastGlyph = pass->m_lastGlyph;
        pending = pass->m_pendingAutoLineFeed != nullptr;
        e = next;
    }
    pass->m_lastGlyph = lastGlyph;
    DropPendingGenerated(texter, pass);
    pass->m_lastGlyph = nullptr;
}
