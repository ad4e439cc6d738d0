/*
 * Doubles and helpers for the layout and drawing tests. The surface passes each call to
 * SpySurface, then adjusts the answer from tables a test can fill and logs it as text; the painter
 * and the placer turn their calls into strings in the same way. The functions at the end register
 * the font elements and run a list of elements through measuring or drawing, one after the other.
 */
#include "gui/richtext/support/PassDoubles.h"

#include "BD/IBDPropBag.h"
#include "GP/PainterContext.h"
#include "common/containers/CSGPEntityList.h"
#include "common/graphics/CGPFont.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/registry/CExTextDynamicObjs.h"
#include "gui/richtext/registry/FontElementRegistrations.h"

// The base call gets null outputs, so the values come only from the answers set here. Any of the
// three pointers may be null.
void PassSurface::GetFontMetrics(CGPFont* font, int* averageWidth, int* cellHeight, int* descent)
{
    SpySurface::GetFontMetrics(font, nullptr, nullptr, nullptr);
    // A font's cached metrics are replaced only when stale, so values that are still valid
    // survive.
    if (font != nullptr && font->IsMetricsStale())
        font->SetCachedMetrics(charWidth, heightAnswer, descentAnswer);
    if (averageWidth != nullptr)
        *averageWidth = charWidth;
    if (cellHeight != nullptr)
        *cellHeight = heightAnswer;
    if (descent != nullptr)
        *descent = descentAnswer;
}

// The adjustments build on each other: the base width is scaled for the font size, a fixed width
// for the exact text replaces that, and the overhang of the last character is added at the end.
void PassSurface::MeasureText(const char* text, const CGPFont* font, int* size)
{
    SpySurface::MeasureText(text, font, size);
    const std::string key = text != nullptr ? text : "";
    measured.push_back(key + "@" + std::to_string(font != nullptr ? font->GetSize() : -1));
    // Dividing by the plain character width gives back the number of characters: 21 / 7 * 10 = 30
    // for three characters at a width of 10. The test for a positive width prevents a division by
    // zero.
    if (const auto bySize = charWidthsBySize.find(font != nullptr ? font->GetSize() : -1);
        bySize != charWidthsBySize.end() && charWidth > 0)
        size[0] = size[0] / charWidth * bySize->second;
    if (const auto found = widths.find(key); found != widths.end())
        size[0] = found->second;
    size_t last = key.size();
    // Steps back over UTF-8 continuation bytes, which have the form 10xxxxxx, to the first byte of
    // the last character. For the bytes 61 C3 A9 it passes A9 and stops at C3, so the key is the
    // two-byte character.
    while (last > 0 && (static_cast<unsigned char>(key[--last]) & 0xC0) == 0x80) {
    }
    if (const auto overhang = ink.find(key.substr(last)); !key.empty() && overhang != ink.end())
        size[0] += overhang->second;
}

void PassSurface::MeasureTextRun(const char* text, const CGPFont* font, int* size, int* advances, int count)
{
    SpySurface::MeasureTextRun(text, font, size, advances, count);
    const std::string key = text != nullptr ? text : "";
    // The overhang is looked up for the whole text and shortens the first advance, so the pen
    // moves less than the ink reaches.
    if (const auto overhang = ink.find(key); overhang != ink.end() && advances != nullptr && count > 0)
        advances[0] -= overhang->second;
}

void PassSurface::OutputText(int x, int y, const char* text, const CGPFont* font)
{
    SpySurface::OutputText(x, y, text, font);
    output.push_back(std::to_string(x) + "," + std::to_string(y) + " " + (text != nullptr ? text : ""));
    // An empty entry keeps steps at the same index as output, although this call has no advances.
    steps.emplace_back();
}

void PassSurface::OutputTextRun(int x, int y, const char* text, const int* advances, int count,
                                const CGPFont* font)
{
    SpySurface::OutputTextRun(x, y, text, advances, count, font);
    output.push_back(std::to_string(x) + "," + std::to_string(y) + " " + (text != nullptr ? text : ""));
    std::string given;
    // Advances of 7 and 8 become "7 8"; a null array leaves the entry empty.
    for (int i = 0; advances != nullptr && i < count; ++i)
        given += (i != 0 ? " " : "") + std::to_string(advances[i]);
    steps.push_back(given);
}

void PiecePainter::Draw(IGPSurface*, const CGPRect* rect, PainterContext* context)
{
    IBDPropBag* params = context != nullptr ? context->params : nullptr;
    // Without a context, parameters or a name, the piece is still logged, under "?".
    std::string line = params != nullptr && params->GetString("n") != nullptr ? params->GetString("n") : "?";
    line += " (" + std::to_string(rect->left) + "," + std::to_string(rect->top) + "," +
            std::to_string(rect->right) + "," + std::to_string(rect->bottom) + ")";
    for (const char* name : {"baseline", "style", "last", "size", "index"}) {
        // GetString serves as the test for presence, so a missing property is left out instead of
        // appearing as 0.
        if (params != nullptr && params->GetString(name) != nullptr)
            line += std::string(" ") + name + "=" + std::to_string(params->GetInt(name));
    }
    pieces.push_back(line);
}

void RecordingPlacer::Notify(uintptr_t identifier)
{
    calls.push_back("notify " + std::to_string(identifier));
}

// The cursor counts the rectangles handed out so far, and the identifier is the index plus one
// because 0 marks the end. With two rectangles the answers are 1, 2 and 0.
uintptr_t RecordingPlacer::NextPlaced(uintptr_t* cursor)
{
    if (*cursor >= rects.size())
        return 0;
    return ++*cursor;
}

bool RecordingPlacer::AcceptsNow(IQXVObject*)
{
    calls.emplace_back("accepts");
    return accepts;
}

void RecordingPlacer::GetRect(uintptr_t identifier, CGPRect* rect)
{
    *rect = rects.at(identifier - 1);
}

// Identifiers start at 1. Both 0 and a number past the end make at() throw instead of touching
// other memory.
void RecordingPlacer::SetRect(uintptr_t identifier, const CGPRect* rect)
{
    rects.at(identifier - 1) = *rect;
}

// Only logged: the stored rectangles keep their positions.
void RecordingPlacer::MoveAll(int32_t horizontal, int32_t vertical)
{
    calls.push_back("move " + std::to_string(horizontal) + "," + std::to_string(vertical));
}

void RecordingPlacer::Place(IQXVObject* seat, int32_t x, int32_t y, int32_t totalHeight)
{
    calls.push_back("place " + std::to_string(x) + "," + std::to_string(y) + "," +
                    std::to_string(totalHeight));
    // Stored as a bare pointer without adding a reference, so the reference counts in the tests
    // stay exact.
    placed.push_back(seat);
}

void RegisterFontElementsForTests()
{
    // A local static is built on the first call only, so repeated calls register once and the
    // registrations last until the program ends.
    static const FontElementRegistrations registrations;
    (void)registrations;
}

// The given entity itself is left out. An entity of another type becomes a null entry, so
// positions still match the list.
std::vector<CExTextElement*> ElementsAfter(CSGPEntityList& list, CSGPEntity* first)
{
    std::vector<CExTextElement*> elements;
    for (CSGPEntity* entity = first->GetNext(); !list.IsTerminator(entity); entity = entity->GetNext())
        elements.push_back(dynamic_cast<CExTextElement*>(entity));
    return elements;
}

std::vector<int32_t> MeasureEach(const std::vector<CExTextElement*>& elements, IGPSurface* surface,
                                 CEtCalcInfo* pass)
{
    std::vector<int32_t> widths;
    for (CExTextElement* element : elements) {
        // Without the reset, an element that sets no width would seem to have that of the one
        // before it.
        pass->ResetElementMetrics();
        element->Measure(surface, pass);
        widths.push_back(pass->m_width);
    }
    return widths;
}

void DrawEach(const std::vector<CExTextElement*>& elements, IGPSurface* surface, CEtDrawInfo* pass, int32_t x,
              int32_t y)
{
    for (CExTextElement* element : elements) {
        element->Draw(surface, x, y, pass);
        // Each element starts where the one before it ended, so widths must be set before drawing:
        // from x 10, widths of 7 and 14 put the second at 17 and a third at 31.
        x += element->GetWidth();
    }
}
