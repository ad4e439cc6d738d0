// The measure and draw steps of the plain paragraph headers.

#include <algorithm>

#include "GP/IGPSurface.h"
#include "common/graphics/CGPRect.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/paragraphs/ParagraphSteps.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/scanners/ScanMarkers.h"
#include "gui/richtext/states/CExEllipsisMeasurer.h"

// note [plain paragraph header]
// A plain header keeps a bullet type, a scan mode and a line spacing, and no indents:
// spliter    width = bullet width + bullet gap with a bullet type, else 0 (measured again
//            only while 0 or when the pass measures everything again); continuation rows
//            start at that width; the pass takes its scan mode and its spacing
// line feed  width = the continuation indent; takes the paragraph's line spacing
// auto feed  as a line feed, 0 in a clipped or hidden row; the next row is the line
//            spacing apart
// Drawing, a spliter or a line feed takes its spacing, gives the row its line spacing
// back, arms a skip right behind it, and draws its bullet over its width in the pass's
// font. Plain paragraphs have no levels: bullets number on level 0, and a paragraph
// without a bullet restarts the numbering.

namespace {

int32_t ClampToPlainInt(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

bool PlainHeaderShown(CExTextElement* header, CExFlowInfo* pass)
{
    return pass->IsShown() && header->IsVisible(pass);
}

} // namespace

void CExTextRowHeaderNormal::TakeParagraphState(CExFlowInfo* pass)
{
    SetSpacing(0, pass->m_paragraph.lineSpacing);
}

CGPRect CExTextRowHeaderNormal::MeasureBullet(IGPSurface* surface, CEtCalcInfo* pass, CGPFont* font)
{
    if (pass->m_painter == nullptr || GetBulletType() == 0)
        return CGPRect();
    CLQBDPropBag bag(CaseFold::Off, 1);
    bag.SetString("n", "bullet", BDSetMode::Replace);
    const int32_t type = GetBulletType();
    bag.SetInt("type", &type);
    CGPRect size = MeasureHeaderPiece(surface, pass->m_painter, font, &bag);
    size.right = ClampToPlainInt(int64_t{size.right} + pass->m_paragraph.bulletGap);
    return size;
}

void CExTextRowHeaderNormal::ReportWidth(CEtCalcInfo* pass, int32_t width)
{
    SetMeasuredWidth(width);
    pass->Report(GetWidth(), 0, 0, 0, 0);
    pass->m_elementMeasured = 1;
}

void CExTextRowHeaderNormal::DrawParagraphHeader(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass)
{
    TakeSpacing(pass, this);
    pass->m_rowHeight -= GetSpacing(0);
    // A plain header never keeps its place before a skip: the skip behind it is armed now.
    if (auto* skip = dynamic_cast<CExTextSkip*>(GetNext()); skip != nullptr) {
        skip->Draw(surface, x, y, pass);
        pass->m_skipApplied = 1;
    }
    if (pass->IsHidden())
        return;
    const int32_t index = NumberBullet(pass, GetBulletType(), 0);
    if (pass->m_painter == nullptr || GetWidth() <= 0 || GetBulletType() == 0 || pass->m_font == nullptr)
        return;
    // The plain header keeps no height: the bullet stands as high as it measures.
    CLQBDPropBag measure(CaseFold::Off, 1);
    measure.SetString("n", "bullet", BDSetMode::Replace);
    const int32_t type = GetBulletType();
    measure.SetInt("type", &type);
    const int32_t height = MeasureHeaderPiece(surface, pass->m_painter, pass->m_font, &measure).bottom;
    CLQBDPropBag bag(CaseFold::Off, 1);
    const int32_t baseline = pass->m_fontDescent;
    const int32_t gap = pass->m_paragraph.bulletGap;
    const int32_t level = 0;
    bag.SetInt("baseline", &baseline);
    bag.SetInt("interval", &gap);
    bag.SetInt("indents", &level);
    bag.SetInt("index", &index);
    bag.SetInt("type", &type);
    const CGPRect rect(x, ClampToPlainInt(int64_t{y} - height), ClampToPlainInt(int64_t{x} + GetWidth()), y);
    PaintHeaderPiece(surface, pass, rect, "bullet", &bag, pass->m_font);
}

void CExTextSpliterNormal::Measure(IGPSurface* surface, CEtCalcInfo* pass)
{
    if (pass == nullptr)
        return;
    int32_t width = GetWidth();
    if (!PlainHeaderShown(this, pass))
        width = 0;
    else if (width == 0 || pass->m_remeasure != 0)
        width = MeasureBullet(surface, pass, pass->m_font).right;
    ReportWidth(pass, width);
    pass->m_leftMargin = GetBulletType() != 0 ? GetWidth() : 0;
    pass->m_fontChanged = 1;
    pass->m_paragraph.scanMode = static_cast<uint8_t>(GetScanMode());
    TakeSpacing(pass, this);
    if (CExEllipsisMeasurer* ellipsis = pass->GetEllipsisMeasurer(); ellipsis != nullptr)
        ellipsis->Measure(surface, pass->m_font);
}

void CExTextSpliterNormal::Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass)
{
    if (pass == nullptr)
        return;
    DrawParagraphHeader(surface, x, y, pass);
    pass->RefreshMetrics(surface);
}

void CExTextLfNormal::Measure(IGPSurface*, CEtCalcInfo* pass)
{
    if (pass == nullptr)
        return;
    TakeParagraphState(pass);
    ReportWidth(pass, PlainHeaderShown(this, pass) ? pass->m_leftMargin : 0);
    TakeSpacing(pass, this);
}

void CExTextLfNormal::Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass)
{
    if (pass != nullptr)
        DrawParagraphHeader(surface, x, y, pass);
}

void CExTextAutoLfNormal::Measure(IGPSurface*, CEtCalcInfo* pass)
{
    if (pass == nullptr)
        return;
    TakeParagraphState(pass);
    const bool shown = pass->m_rowClipped == 0 && PlainHeaderShown(this, pass);
    ReportWidth(pass, shown ? pass->m_leftMargin : 0);
    pass->m_paragraph.pendingSpacing = static_cast<int16_t>(std::min<int32_t>(GetSpacing(0), 0x7fff));
}

void CExTextAutoLfNormal::Draw(IGPSurface*, int32_t, int32_t, CEtDrawInfo* pass)
{
    if (pass != nullptr)
        pass->m_rowHeight -= GetSpacing(0);
}
