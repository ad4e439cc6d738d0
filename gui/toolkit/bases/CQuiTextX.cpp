/*
 * Reads and changes alignment, row limit, highlight and modified flags of a control's rich-text
 * engine, which the derived kind supplies through GetTexter. Getters fall back to a fixed answer
 * when the engine, or the element they need, is missing, and setters then do nothing. Values are
 * cut to the width of the interface on their way through. Calls by name go through the table held
 * since construction.
 */
#include "gui/toolkit/bases/CQuiTextX.h"

#include "QUI/IQuiConfiger.h"
#include "gui/painting/lookup/CLQPainterManager.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/MarkElements.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/toolkit/bases/BaseTables.h"
#include "gui/toolkit/registry/CControlKindRegistry.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

namespace {

// Null also when the first header is not a CExTextRowHeader, so the paragraph forms of GetAlign
// and SetAlign need only one test.
CExTextRowHeader* TextXFirstRowHeader(CExTexter* texter)
{
    return texter != nullptr ? dynamic_cast<CExTextRowHeader*>(texter->GetFirstRowHeader()) : nullptr;
}

// Looks the highlight element up on each call, so no pointer to it is held while the document
// changes.
CExTextHighlight* TextXHighlightOf(CExTexter* texter)
{
    return texter != nullptr ? dynamic_cast<CExTextHighlight*>(texter->FindElementOfKind(kExKindHighlight))
                             : nullptr;
}

} // namespace

CQuiTextX::CQuiTextX() : m_table(HoldBaseTable(kQuiTextXTable)) {}

CQuiTextX::~CQuiTextX() = default;

void CQuiTextX::ArrangeTextWidget()
{
    // Without a widget there is nothing to arrange, so callers need not check for one first.
    if (IGPWidgetImpl* widget = GetTextWidget())
        (void)widget->RequestArrange();
}

IGPPainterManager* CQuiTextX::GetPainterManager()
{
    IGPWidgetImpl* widget = GetTextWidget();
    return widget != nullptr ? widget->GetPainterManager() : nullptr;
}

uint8_t CQuiTextX::GetAlign(bool fromParagraph)
{
    CExTexter* texter = GetTexter();
    // There are two separate alignments: the engine's option nibble and the scan mode of the first
    // paragraph header. Only the low four bits of either are answered.
    if (!fromParagraph)
        return texter != nullptr ? static_cast<uint8_t>(texter->GetOptionNibble() & 0xf) : 0;
    CExTextRowHeader* header = TextXFirstRowHeader(texter);
    return header != nullptr ? static_cast<uint8_t>(header->GetScanMode() & 0xf) : 0;
}

void CQuiTextX::SetAlign(bool toParagraph, int32_t value)
{
    CExTexter* texter = GetTexter();
    if (!toParagraph) {
        // The mask drops higher bits instead of refusing the value: 0x12 is stored as 2.
        if (texter != nullptr)
            texter->SetOptionNibble(value & 0xf);
        // Returns even without an engine, so a call meant for the whole text never changes the
        // paragraph header.
        return;
    }
    // Only the first header is changed; this does not walk the later paragraphs.
    if (CExTextRowHeader* header = TextXFirstRowHeader(texter))
        header->SetScanMode(value & 0xf);
}

uint16_t CQuiTextX::GetLineGap(bool* flag)
{
    CExTexter* texter = GetTexter();
    // A local receives the engine's flag, so the caller may pass null, and gets false when there
    // is no engine.
    bool set = false;
    const int rows = texter != nullptr ? texter->GetMaxRows(&set) : 0;
    if (flag != nullptr)
        *flag = set;
    // The gap is the engine's row maximum cut to 16 bits, so 65537 would come back as 1.
    return static_cast<uint16_t>(rows);
}

void CQuiTextX::SetLineGap(uint16_t value, bool flag)
{
    if (CExTexter* texter = GetTexter())
        texter->SetMaxRows(value, flag);
}

uint32_t CQuiTextX::GetHighlight()
{
    CExTextHighlight* highlight = TextXHighlightOf(GetTexter());
    // A missing engine and a missing highlight element both answer kNoHighlight, not 0.
    return highlight != nullptr ? highlight->GetSetting() : kNoHighlight;
}

void CQuiTextX::SetHighlight(uint32_t value)
{
    // Goes to the engine and not to the element the getter looks up, so no element has to be found
    // first.
    if (CExTexter* texter = GetTexter())
        texter->SetHighlight(static_cast<int>(value));
}

const char* CQuiTextX::GetHighlightText()
{
    CExTextHighlight* highlight = TextXHighlightOf(GetTexter());
    // Answers an empty string, not null, when there is no element.
    return highlight != nullptr ? highlight->GetText() : "";
}

void CQuiTextX::SetHighlightText(const char* text)
{
    if (CExTexter* texter = GetTexter())
        texter->SetHighlightText(text);
}

bool CQuiTextX::GetTextFlag(int32_t kind)
{
    CExTexter* texter = GetTexter();
    return texter != nullptr && texter->IsModified(kind);
}

void CQuiTextX::SetTextFlag(int32_t kind, bool set)
{
    if (CExTexter* texter = GetTexter())
        texter->SetModified(kind, set);
}

int CQuiTextX::SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra)
{
    // Derived classes with a table of their own come here after their lookup finds no such name;
    // the object itself is passed along for the tables to work on.
    return SetThroughBaseTable(m_table.Get(), nullptr, this, name, value, extra);
}

int CQuiTextX::CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result, uintptr_t extra)
{
    return CallThroughBaseTable(m_table.Get(), nullptr, this, name, arguments, result, extra);
}
