/*
 * Runs a text engine against a recording surface and turns the resulting linked elements into
 * strings and counts that a test can compare. The constructor sets up the texter, fonts and
 * request, Layout fills in the sizes and runs the engine, and the row helpers then walk what it
 * built. The texter, surface and request are shared by these steps, so each reader reflects the
 * latest layout.
 */
#include "gui/richtext/engines/LayoutSupport.h"

#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/elements/WordElements.h"
#include "gui/richtext/engines/CExTextMultiLine.h"
#include "gui/richtext/rows/CExTextRow.h"
#include "gui/richtext/rows/CExTextRows.h"

// Stacks pages vertically: with a step of 100, successive calls give y as 0, 100, 200, because the
// counter is raised after use.
void FixedPages::PlaceNextPage(int32_t* x, int32_t* y, int32_t* out)
{
    *x = 0;
    *y = step * placed++;
    *out = 0;
    calls.emplace_back("place");
}

LayoutFixture::LayoutFixture(bool rich, bool singleLine)
    : texter(std::make_unique<CExTexter>(false, rich, '\0'))
{
    RegisterFontElementsForTests();
    CExFontPacket::Values values = CExFontPacket::kTexterDefaults;
    values.size = 10;
    texter->GetFontPacket()->SetFont(values);
    // Matches the size given to the texter's packet, so drawing and layout use the same size.
    drawFont.SetSize(10);
    if (singleLine)
        texter->SetSingleLine(true);
    request.surface = &surface;
}

CExTextRowHeader* LayoutFixture::Header()
{
    return dynamic_cast<CExTextRowHeader*>(texter->GetFirstRowHeader());
}

void LayoutFixture::Layout(int32_t width, uint32_t height)
{
    request.availableWidth = width;
    request.availableHeight = height;
    texter->Layout(&surface, &request, width);
}

CExTextMultiLine* LayoutFixture::Engine()
{
    // Yields null for any other engine type, which Rows passes on and RowList turns into an empty
    // list.
    return dynamic_cast<CExTextMultiLine*>(texter->GetEngine());
}

CExTextRows* LayoutFixture::Rows()
{
    return Engine() != nullptr ? Engine()->GetRows() : nullptr;
}

std::vector<CExTextRowNormal*> LayoutFixture::RowList()
{
    std::vector<CExTextRowNormal*> rows;
    CExTextRows* list = Rows();
    if (list == nullptr)
        return rows;
    // The rows form a ring, so the walk ends on returning to its start; testing at the bottom lets
    // the first step leave it.
    CSGPEntity* start = list->GetTerminator();
    CSGPEntity* entry = start;
    do {
        if (entry->GetKind() == kExKindRow)
            rows.push_back(static_cast<CExTextRowNormal*>(entry));
        entry = entry->GetNext();
    } while (entry != start);
    return rows;
}

// Elements become marks: "ab", a space, "cd" and an automatic break read "ab cd/", while a real
// newline shows as "|".
std::string LayoutFixture::RowText(CExTextRowNormal* row)
{
    std::string text;
    // The end element is exclusive and belongs to no part of this row's text.
    CSGPEntity* end = row->ResolveEnd(texter->GetTerminator());
    for (CSGPEntity* e = row->GetFirstElement(); e != nullptr && e != end && !texter->IsTerminator(e);
         e = e->GetNext()) {
        switch (e->GetKind()) {
        case kExKindAutoLf:
            text += "/";
            break;
        case kExKindEllipsis:
            text += "~";
            break;
        case kExKindRowEllipsis:
            text += "^";
            break;
        case kExKindNumber:
            text += "#";
            break;
        case kExKindLaster:
            text += "L";
            break;
        case kExKindPageFeed:
            text += "P";
            break;
        default:
            if (auto* word = dynamic_cast<CExTextWord*>(e); word != nullptr)
                text += word->GetBytes();
            else if (e->GetCharCode() == ' ')
                text += " ";
            else if (e->GetCharCode() == '\n')
                text += "|";
        }
    }
    return text;
}

std::vector<std::string> LayoutFixture::RowTexts()
{
    std::vector<std::string> texts;
    for (CExTextRowNormal* row : RowList())
        texts.push_back(RowText(row));
    return texts;
}

size_t LayoutFixture::CountElements()
{
    size_t count = 0;
    for (CSGPEntity* e = texter->GetTerminator()->GetNext(); !texter->IsTerminator(e); e = e->GetNext())
        ++count;
    return count;
}

std::vector<std::string> LayoutFixture::Draw(const CGPRect& rect, uint8_t horizontalAlign)
{
    // Drops earlier output so the result holds this draw alone.
    surface.output.clear();
    CEtDrawInfo record(rect, nullptr, nullptr, nullptr, horizontalAlign, 0);
    record.m_font = &drawFont;
    texter->GetEngine()->Draw(texter.get(), &surface, &record);
    return surface.output;
}
