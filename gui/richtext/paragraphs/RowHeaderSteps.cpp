// The measure and draw steps of the rich paragraph headers and their paragraph format.

#include <algorithm>
#include <new>

#include "BD/IBDPropBag.h"
#include "GP/IGPBrushDrawing.h"
#include "GP/IGPPainter.h"
#include "GP/IGPSurface.h"
#include "GP/IGPTextObjectPlacer.h"
#include "GP/IGPWidgetPlaceAgent.h"
#include "GP/PainterContext.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/painting/styles/CGPBorderPens.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/paragraphs/CExParaDecorDrawer.h"
#include "gui/richtext/paragraphs/IExParagraphFormatSource.h"
#include "gui/richtext/paragraphs/ParagraphSteps.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/scanners/ScanMarkers.h"
#include "gui/richtext/states/CExEllipsisMeasurer.h"
#include "gui/richtext/states/CExParagraphFrames.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [paragraph header measure]
// left   = indent[0] x unit + room of border side 0
// width  = left + bullet area (bullet + bullet gap, openshut marker, placer) + indent[2] x unit,
//          0 for a header a collapsed section hides; held at 4095, never wrapped
// height = the highest part of the bullet area, held at 4095 the same way
// A hanging bullet moves the continuation rows' start past the bullet's own width.
// Continuation rows start at left + indent[3] x unit; the right margin is
// indent[1] x unit + room of border side 2.

namespace {

// Measures and draws the rich paragraph headers, copies and compares their format, and answers
// clicks on their openshut marker. Measuring stores a clamped width and height in the header and
// leaves margins, alignment, scan mode and spacing in the pass, where the automatic line feeds
// that follow pick them up. Drawing reads the stored sizes back, so a header has to be measured
// before it is drawn, and both passes must add up the same pieces in the same fonts. Clicks repeat
// the same left edge arithmetic to find the marker.
constexpr int32_t kHeaderFieldMax = 0xfff;
// The low two bits are the mode and the next two are separate flags, so a mode has to be masked
// out before it is compared.
constexpr int32_t kHeaderOpenshutModeMask = 0x3;
constexpr int32_t kHeaderOpenshutDisabled = 0x4;
constexpr int32_t kHeaderOpenshutExpanded = 0x8;

// Callers add in 64 bits and narrow here once, so an extreme sum stops at the int32 limits instead
// of wrapping to the other sign.
int32_t ClampToHeaderInt(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Only modes 1 and 3 have a marker, whatever the flags say: 9 (mode 1, expanded) answers true,
// while 8 (expanded, mode 0) answers false.
bool HeaderOpensSection(int32_t openshut)
{
    const int32_t mode = openshut & kHeaderOpenshutModeMask;
    return mode == 1 || mode == 3;
}

uint16_t ToHeaderSpacing(int32_t value)
{
    return static_cast<uint16_t>(std::clamp(value, 0, 0xffff));
}

bool SameParagraphFill(const CGPBrush* a, const CGPBrush* b)
{
    // With a null on either side the pointers are equal only when both are null, so no fill
    // matches no fill and nothing else.
    if (a == nullptr || b == nullptr)
        return a == b;
    return *a == *b;
}

} // namespace

// The painter is called without a check, so callers test it first; the surface is only passed on,
// and the click handler passes null. Sizes start at 0, so a painter that sets neither measures as
// empty.
CGPRect MeasureHeaderPiece(IGPSurface* surface, IGPPainter* painter, CGPFont* font, IBDPropBag* bag)
{
    int width = 0;
    int height = 0;
    PainterContext context{};
    context.item = font;
    context.params = bag;
    painter->Measure(surface, &width, &height, &context);
    return CGPRect(0, 0, std::max(width, 0), std::max(height, 0));
}

void PaintHeaderPiece(IGPSurface* surface, CEtDrawInfo* pass, const CGPRect& rect, const char* piece,
                      IBDPropBag* bag, CGPFont* font)
{
    // Replacing the name lets callers hand over a bag that holds only the piece's own values.
    bag->SetString("n", piece, BDSetMode::Replace);
    PainterContext context{};
    context.widget = reinterpret_cast<IGPWidget*>(pass->m_widgetData);
    context.item = font;
    context.params = bag;
    pass->m_painter->Draw(surface, &rect, &context);
}

// Example: after bullets 1, 2, 3 on level 2, a bullet on level 1 clears the level 2 counter and
// counts on at level 1; the next bullet on level 2 is 1 again. Going deeper clears nothing.
int32_t NumberBullet(CEtDrawInfo* pass, int32_t bulletType, int32_t level)
{
    if (pass == nullptr)
        return 0;
    if (bulletType == 0) {
        pass->ClearBulletCounters();
        return 0;
    }
    // Keeps the index inside the counter array, which needs kBulletLevels to be a power of two;
    // even a negative level lands in range.
    level &= CEtDrawInfo::kBulletLevels - 1;
    // The level kept in the pass is clamped before it is used as an index.
    const int32_t current = std::clamp(pass->m_bulletLevel, 0, CEtDrawInfo::kBulletLevels - 1);
    if (level < current)
        pass->m_bulletCounters[current] = 0;
    int32_t& counter = pass->m_bulletCounters[level];
    // Stays at the maximum, since overflowing a signed counter is undefined.
    counter = counter < INT32_MAX ? counter + 1 : counter;
    pass->m_bulletLevel = level;
    return counter;
}

void TakeSpacing(CExFlowInfo* pass, CExTextRowHeader* header)
{
    if (pass == nullptr || header == nullptr)
        return;
    CExFlowInfo::ParagraphState& state = pass->m_paragraph;
    // Has to be read before spaceAfter is overwritten below. Example: the paragraph before left 6
    // after it and this one wants 4 before it, so 10 waits for the next row, and this header's own
    // space after is then kept for the paragraph that follows.
    const int32_t pending = int32_t{state.spaceAfter} + header->GetSpacing(1);
    // The field is a signed 16-bit one, so the sum is held at 32767 and cannot turn negative.
    state.pendingSpacing = static_cast<int16_t>(std::clamp(pending, 0, 0x7fff));
    state.lineSpacing = ToHeaderSpacing(header->GetSpacing(0));
    state.spaceBefore = ToHeaderSpacing(header->GetSpacing(1));
    state.spaceAfter = ToHeaderSpacing(header->GetSpacing(2));
}

void CExTextRowHeaderNormal::SetMeasuredWidth(int32_t width)
{
    // The width takes the low 12 bits and the others belong to other fields. Without the clamp a
    // width of 5000 (0x1388) would set bit 12 and damage its neighbour; it is stored as 4095.
    m_word = (m_word & ~0xfffU) | static_cast<uint32_t>(std::clamp(width, 0, kHeaderFieldMax));
}

void CExTextRowHeaderRich::SetMeasuredWidth(int32_t width)
{
    m_word = (m_word & ~0xfffU) | static_cast<uint32_t>(std::clamp(width, 0, kHeaderFieldMax));
}

void CExTextRowHeaderRichEx::SetHeaderHeight(int32_t height)
{
    // The height has the same 12-bit layout, in a word of its own, and the bits above it are kept.
    m_layoutWord = (m_layoutWord & ~0xfffU) | static_cast<uint32_t>(std::clamp(height, 0, kHeaderFieldMax));
}

// Measure and Draw both call this, so the two passes work with the same right margin.
void CExTextRowHeaderRichEx::ApplyRightMargin(CExFlowInfo* pass)
{
    if (pass != nullptr)
        pass->m_rightMargin = GetIndent(1) * pass->m_paragraph.indentUnit + GetBorderWidth(2);
}

void CExTextRowHeaderRichEx::DrawDecorations(IGPSurface* surface, int32_t, int32_t, CEtDrawInfo* pass)
{
    // The drawer only borrows the fills and the border, so they must stay alive until it moves on
    // to other decorations or forgets them.
    if (pass != nullptr && pass->m_decorations != nullptr)
        pass->m_decorations->BeginParagraph(surface, pass, m_shading, m_border, m_cover, false);
}

void CExTextRowHeaderRichEx::Measure(IGPSurface* surface, CEtCalcInfo* pass)
{
    if (pass == nullptr)
        return;
    const int32_t unit = pass->m_paragraph.indentUnit;
    int32_t left = GetIndent(0) * unit + GetBorderWidth(0);
    pass->BeginParagraph(this, false);
    // While there is no bullet, the bullet font follows the pass's font; with a bullet this line
    // leaves it alone.
    if (GetBulletType() == 0 && pass->m_font != nullptr)
        m_bulletFont = *pass->m_font;

    int64_t width = 0;
    int32_t height = 0;
    // A hidden header skips only the pieces: its width and height become 0, but margins, alignment
    // and spacing are still handed to the pass below.
    if (pass->IsShown() && IsVisible(pass)) {
        int64_t bulletWidth = 0;
        int64_t openshutWidth = 0;
        if (pass->m_painter != nullptr && GetBulletType() != 0) {
            CLQBDPropBag bag(CaseFold::Off, 1);
            bag.SetString("n", "bullet", BDSetMode::Replace);
            const int32_t type = GetBulletType();
            bag.SetInt("type", &type);
            // The bullet is measured in its own font and the openshut marker in the pass's font;
            // Draw has to use the same pair or the pieces no longer fit the width.
            const CGPRect size = MeasureHeaderPiece(surface, pass->m_painter, &m_bulletFont, &bag);
            bulletWidth = int64_t{size.right} + pass->m_paragraph.bulletGap;
            height = std::max(height, size.bottom);
        }
        if (pass->m_painter != nullptr && HeaderOpensSection(GetOpenshut())) {
            CLQBDPropBag bag(CaseFold::Off, 1);
            bag.SetString("n", "openshut", BDSetMode::Replace);
            const CGPRect size = MeasureHeaderPiece(surface, pass->m_painter, pass->m_font, &bag);
            openshutWidth = size.right;
            height = std::max(height, size.bottom);
        }
        CGPPoint sums(0, height);
        // The placer raises the height in sums when it is the tallest piece; its width comes back
        // as the result, so sums.x is not read.
        const int64_t placerWidth = MeasurePlacer(surface, pass->m_font, pass->m_placer, &sums);
        height = sums.y;
        // Example: indent[0] 2, unit 10 and border room 1 give left 21; a bullet of 8 with gap 4
        // adds 12 and indent[2] 1 adds 10, so the width is 43. If the bullet hangs, left then
        // becomes 33 and, with indent[3] 0, continuation rows start there.
        width = int64_t{left} + bulletWidth + openshutWidth + placerWidth + int64_t{GetIndent(2)} * unit;
        if (IsHangingBullet() && GetBulletType() != 0)
            left =
                ClampToHeaderInt(int64_t{left} + bulletWidth); // continuation rows line up after the bullet
    }
    SetMeasuredWidth(ClampToHeaderInt(width));
    SetHeaderHeight(height);

    // Reports the stored values, not the computed ones, so the layout sees the same clamped sizes
    // that Draw will use.
    pass->Report(GetWidth(), GetHeight(), 0, 0, 0);
    pass->m_elementMeasured = 1;
    pass->m_rowHasContent = 0;
    pass->m_runCounter = 0;
    // A header that does not keep its place counts as 0 here; it is the same case in which Draw
    // arms the skip at once.
    pass->m_headerWidth = KeepsHeader() ? GetWidth() : 0;
    pass->m_leftMargin = ClampToHeaderInt(int64_t{left} + int64_t{GetIndent(3)} * unit);
    ApplyRightMargin(pass);

    // The automatic line feeds of this paragraph copy their alignment and scan mode from this
    // state, so it must be set before they are measured.
    CExFlowInfo::ParagraphState& state = pass->m_paragraph;
    state.horizontalAlign = static_cast<uint8_t>(GetAlign(1));
    state.verticalAlign = static_cast<uint8_t>(GetAlign(0));
    state.scanMode = static_cast<uint8_t>(GetScanMode());
    state.keepLeadingSpacing = KeepsLeadingSpacing() ? 1 : 0;
    pass->m_fontChanged = 1;
    TakeSpacing(pass, this);
    if (CExEllipsisMeasurer* ellipsis = pass->GetEllipsisMeasurer(); ellipsis != nullptr)
        ellipsis->Measure(surface, pass->m_font);
    if (CExParagraphFrames* frames = pass->GetParagraphFrames(); frames != nullptr)
        frames->BeginParagraph(pass->m_texter, pass, m_shading, m_border, m_cover);
}

// The pieces stand on y and reach up by the stored height. Spacing, right margin, decorations and
// the skip are handled even in a hidden pass; only numbering and painting are left out there.
void CExTextRowHeaderRichEx::Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass)
{
    if (pass == nullptr)
        return;
    TakeSpacing(pass, this);
    // TakeSpacing has just worked out this value, so the subtraction must follow it; it takes the
    // space above the paragraph out of the row height.
    pass->m_rowHeight -= pass->m_paragraph.pendingSpacing;
    pass->m_runCounter = 0;
    ApplyRightMargin(pass);
    DrawDecorations(surface, x, y, pass);

    // A header that does not keep its place arms the skip behind it at once.
    CSGPEntity* next = GetNext();
    if (!KeepsHeader() && next != nullptr && next->GetKind() == kExKindSkip) {
        if (auto* skip = dynamic_cast<CExTextSkip*>(next); skip != nullptr) {
            skip->Draw(surface, x, y, pass);
            pass->m_skipApplied = 1;
        }
    }
    if (!pass->IsHidden()) {
        const int32_t unit = pass->m_paragraph.indentUnit;
        // The same indent and border room that Measure put into left, so the pieces begin where
        // the width counted them.
        const int32_t start = ClampToHeaderInt(int64_t{x} + int64_t{GetIndent(0)} * unit + GetBorderWidth(0));
        const int32_t top = y - GetHeight();
        const int32_t level = static_cast<uint8_t>(GetIndent(0)); // levels 0-255, never negative
        // Counted before any test of painter or width, so a bullet that cannot be painted still
        // takes its number and later ones stay right.
        const int32_t index = NumberBullet(pass, GetBulletType(), level);
        int32_t openshutWidth = 0;
        if (HeaderOpensSection(GetOpenshut()) && pass->m_painter != nullptr) {
            CLQBDPropBag bag(CaseFold::Off, 1);
            const bool expanded = (GetOpenshut() & kHeaderOpenshutExpanded) != 0;
            const bool disabled = (GetOpenshut() & kHeaderOpenshutDisabled) != 0;
            bag.SetBool("expand", &expanded);
            bag.SetBool("disable", &disabled);
            // A separate bag with only the name, as in Measure, so the width found here agrees
            // with the one that was reserved.
            CLQBDPropBag measureBag(CaseFold::Off, 1);
            measureBag.SetString("n", "openshut", BDSetMode::Replace);
            openshutWidth = MeasureHeaderPiece(surface, pass->m_painter, pass->m_font, &measureBag).right;
            // The rectangle has no width: the marker gets its left edge, top and bottom.
            PaintHeaderPiece(surface, pass, CGPRect(start, top, start, y), "openshut", &bag, pass->m_font);
        }
        const int32_t placerAt = ClampToHeaderInt(int64_t{start} + openshutWidth);
        int32_t placerWidth = 0;
        if (m_placer) {
            // Only the width is wanted here; without a placer and sums nothing is reported a
            // second time.
            placerWidth = MeasurePlacer(surface, pass->m_font, nullptr, nullptr);
            DrawPlacer(surface, placerAt, top, pass);
        }
        if (pass->m_painter != nullptr && GetWidth() > 0 && GetBulletType() != 0) {
            CLQBDPropBag bag(CaseFold::Off, 1);
            const int32_t baseline = pass->m_fontDescent;
            const int32_t gap = pass->m_paragraph.bulletGap;
            const int32_t indents = GetIndent(0);
            const int32_t type = GetBulletType();
            bag.SetInt("baseline", &baseline);
            bag.SetInt("interval", &gap);
            bag.SetInt("indents", &indents);
            bag.SetInt("index", &index);
            bag.SetInt("type", &type);
            // The right edge is that of the whole header, so the gap and indent[2] lie inside the
            // rectangle. With the numbers from Measure and x 100, it runs from 121 to 143.
            const CGPRect rect(ClampToHeaderInt(int64_t{placerAt} + placerWidth), top,
                               ClampToHeaderInt(int64_t{x} + GetWidth()), y);
            PaintHeaderPiece(surface, pass, rect, "bullet", &bag, &m_bulletFont);
        }
    }
    pass->RefreshMetrics(surface);
}

IQXVObject* CExTextRowHeaderRichEx::GetSeatObject()
{
    return m_placer ? m_placer->GetAttachment("placer") : nullptr;
}

int32_t CExTextRowHeaderRichEx::MeasurePlacer(IGPSurface* surface, CGPFont* font, IGPTextObjectPlacer* placer,
                                              CGPPoint* sums)
{
    if (!m_placer)
        return 0;
    // Without a size of its own the placer is a square as high as the font, or empty without a
    // font.
    int width = font != nullptr ? std::max(font->GetCachedHeight(), 0) : 0;
    int height = width;
    if (auto* drawing = dynamic_cast<IGPBrushDrawing*>(m_placer.Get()); drawing != nullptr)
        drawing->GetSize(surface, &width, &height);
    // A drawing may answer any size, so it is held to what the header fields can store.
    width = std::clamp(width, 0, kHeaderFieldMax);
    height = std::clamp(height, 0, kHeaderFieldMax);
    if (sums != nullptr) {
        sums->x = ClampToHeaderInt(int64_t{sums->x} + width);
        sums->y = std::max(sums->y, height);
    }
    // The seat's address serves as its identifier. The rectangle carries just the size, at 0,0,
    // because the place is known only when the header is drawn.
    if (IQXVObject* seat = GetSeatObject(); seat != nullptr && placer != nullptr) {
        const auto identifier = reinterpret_cast<uintptr_t>(seat);
        const CGPRect room(0, 0, width, height);
        placer->SetRect(identifier, &room);
        placer->Notify(identifier);
    }
    return width;
}

// A placer with a seat is drawn by the seat drawer, which puts the seat where it is drawn
// (so input finds it there); any other placer draws itself.
void CExTextRowHeaderRichEx::DrawPlacer(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass)
{
    if (auto* seat = dynamic_cast<IGPWidgetSeatImpl*>(GetSeatObject()); seat != nullptr) {
        // A seat without a seat drawer is not drawn at all; it does not fall back to drawing
        // itself.
        if (pass->m_seatDrawer == nullptr)
            return;
        const CGPPoint margins(pass->m_margins[0], pass->m_margins[1]);
        static_cast<IGPWidgetPlaceAgent*>(pass->m_seatDrawer)->DrawAt(surface, seat, x, y, &margins);
        return;
    }
    if (auto* drawing = dynamic_cast<IGPBrushDrawing*>(m_placer.Get()); drawing != nullptr)
        drawing->DrawAt(surface, x, y);
}

void CExTextAutoLfRich::Measure(IGPSurface*, CEtCalcInfo* pass)
{
    if (pass == nullptr)
        return;
    // The line feed has no format of its own: it takes over what the paragraph's header, or a line
    // feed before it, left in the pass.
    const CExFlowInfo::ParagraphState& state = pass->m_paragraph;
    SetAlign(1, state.horizontalAlign);
    SetAlign(0, state.verticalAlign);
    SetScanMode(state.scanMode);
    SetSpacing(0, state.lineSpacing);
    const bool shown = pass->m_rowClipped == 0 && pass->IsShown() && IsVisible(pass);
    SetMeasuredWidth(shown ? pass->m_leftMargin : 0);
    pass->Report(GetWidth(), 0, 0, 0, 0);
    pass->m_elementMeasured = 1;
    pass->m_runCounter = 0;
    // Rows within a paragraph are apart by the line spacing alone; the paragraph's space after
    // stays in the state for the next header.
    pass->m_paragraph.pendingSpacing = static_cast<int16_t>(std::min<int32_t>(state.lineSpacing, 0x7fff));
    if (CExParagraphFrames* frames = pass->GetParagraphFrames(); frames != nullptr)
        frames->AddRowSeparator(pass);
}

void CExTextAutoLfRich::Draw(IGPSurface* surface, int32_t, int32_t, CEtDrawInfo* pass)
{
    if (pass == nullptr)
        return;
    // Takes out the line spacing that Measure stored in this line feed, so it does not depend on
    // the draw pass's state.
    pass->m_rowHeight -= GetSpacing(0);
    if (pass->m_decorations != nullptr)
        pass->m_decorations->BreakRow(surface, pass);
}

void CExTextRowHeaderRichEx::NewBorder()
{
    auto* border = new (std::nothrow) CGPBorderPens(1);
    // Also called when the allocation failed, which then leaves the header without a border.
    SetBorder(border);
    if (border != nullptr)
        border->Release(); // the header holds the one reference left
}

namespace {

CGPBrush* NewParagraphFill(const CGPBrush* model)
{
    // A fresh copy of the model, insets and all, with a share count of its own.
    auto* brush = new (std::nothrow) CGPBrush();
    // Without a model the brush stays as constructed; null is returned only when the allocation
    // fails.
    if (brush != nullptr && model != nullptr) {
        brush->Assign(model);
        brush->SetInsets(model->GetInset(0), model->GetInset(1), model->GetInset(2), model->GetInset(3));
    }
    return brush;
}

} // namespace

void CExTextRowHeaderRichEx::NewShading()
{
    CGPBrush* brush = NewParagraphFill(nullptr);
    SetShading(brush);
    // The header has taken its share by now, so the creator's share is given up.
    if (brush != nullptr)
        brush->ReleaseShared();
}

void CExTextRowHeaderRichEx::NewCover()
{
    CGPBrush* brush = NewParagraphFill(nullptr);
    SetCover(brush);
    if (brush != nullptr)
        brush->ReleaseShared();
}

void CExTextRowHeaderRichEx::CopyFormat(IExParagraphFormatSource* source)
{
    if (source == nullptr)
        return;
    for (int i = 0; i < 4; ++i)
        SetIndent(i, source->GetIndent(i));
    for (int which = 0; which < 3; ++which)
        SetSpacing(which, source->GetSpacing(which));
    SetAlign(1, source->GetAlign(1));
    SetAlign(0, source->GetAlign(0));
    SetBulletType(source->GetBulletType());
    SetParagraphFont(source->GetParagraphFont());

    // Fresh copies: a later change of the source's border or fills leaves this one alone.
    CGPBorderPens* border = nullptr;
    // The model is copied before SetBorder replaces the old border, so a source that lends this
    // header's own border is still read while it lives.
    if (const CGPBorderPens* model = source->GetBorder(); model != nullptr) {
        border = new (std::nothrow) CGPBorderPens(1);
        if (border != nullptr)
            border->CopyFrom(model);
    }
    SetBorder(border);
    if (border != nullptr)
        border->Release();
    for (const bool cover : {false, true}) {
        const CGPBrush* model = cover ? source->GetCover() : source->GetShading();
        CGPBrush* brush = model != nullptr ? NewParagraphFill(model) : nullptr;
        if (cover)
            SetCover(brush);
        else
            SetShading(brush);
        if (brush != nullptr)
            brush->ReleaseShared();
    }
}

// Source values are cut to the header's field widths before comparing: a spacing of 300 compares
// as 44, an indent as a signed byte, an alignment by its low 4 bits.
bool CExTextRowHeaderRichEx::EqualsFormat(IExParagraphFormatSource* source)
{
    if (source == nullptr)
        return false;
    for (int i = 0; i < 4; ++i)
        if (GetIndent(i) != static_cast<int8_t>(source->GetIndent(i)))
            return false;
    for (int which = 0; which < 3; ++which)
        if (GetSpacing(which) != (source->GetSpacing(which) & 0xff))
            return false;
    if (GetAlign(1) != (source->GetAlign(1) & 0xf) || GetAlign(0) != (source->GetAlign(0) & 0xf) ||
        GetBulletType() != (source->GetBulletType() & 0xff))
        return false;
    const CGPFont* font = source->GetParagraphFont();
    // A source without a font counts as a match, whatever font this header has.
    if (font != nullptr && !m_paragraphFont.IsEqual(font))
        return false;
    const CGPBorderPens* border = source->GetBorder();
    // Either both have a border or neither has; the contents are compared only when both exist, so
    // m_border is not null there.
    if ((border == nullptr) != (m_border == nullptr) || (border != nullptr && !m_border->IsEqual(border)))
        return false;
    return SameParagraphFill(m_shading, source->GetShading()) &&
           SameParagraphFill(m_cover, source->GetCover());
}

bool CExTextRowHeaderRichEx::OnAction(uint32_t event, const CGPPoint* point, uintptr_t value,
                                      CExFlowInfo* pass)
{
    constexpr uint32_t kClickKind = 2;
    CEtDrawInfo* record = pass != nullptr ? pass->AsDrawInfo() : nullptr;
    const bool click = (event & 0xff) == kClickKind && ((event >> 8) & 0xff) != 1;
    if (click && point != nullptr && record != nullptr && record->m_painter != nullptr &&
        HeaderOpensSection(GetOpenshut())) {
        // No x is added as in Draw, so the point is taken relative to the header's own left edge.
        const int64_t start = int64_t{GetIndent(0)} * record->m_paragraph.indentUnit + GetBorderWidth(0);
        CLQBDPropBag bag(CaseFold::Off, 1);
        bag.SetString("n", "openshut", BDSetMode::Replace);
        const int32_t width = MeasureHeaderPiece(nullptr, record->m_painter, record->m_font, &bag).right;
        // The right end is exclusive: with start 21 and width 10, x 21 to 30 hits and 31 does not.
        if (point->x >= start && point->x < start + width) {
            // Flips the expanded flag and leaves the mode alone: 1 becomes 9, and 9 becomes 1
            // again.
            SetOpenshut(GetOpenshut() ^ kHeaderOpenshutExpanded);
            return true;
        }
    }
    // Everything that is not a click on the marker goes to the base class.
    return CExTextRowHeaderRich::OnAction(event, point, value, pass);
}
