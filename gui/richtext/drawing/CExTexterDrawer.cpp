/*
 * Draws a texter when a painter calls back. Call sets up one draw record with a text run,
 * paragraph decorations and a piece batch, adds the margins and the painter's context, and hands
 * it to the texter's engine. The stretch keys must be read before ApplyStretchPair, which turns
 * them into font factors, and the last run is flushed once the engine returns.
 */
#include "gui/richtext/drawing/CExTexterDrawer.h"

#include <cstring>
#include <memory>

#include "BD/IBDPropBag.h"
#include "GP/IGPPainter.h"
#include "GP/PainterContext.h"
#include "gui/richtext/attributes/CExAttributeStacks.h"
#include "gui/richtext/document/CExTextLiner.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/drawing/CExPieceBatch.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/paragraphs/CExParaDecorDrawer.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/passes/CExTextRun.h"

namespace {

constexpr float kDrawerPercent = 100.0F;

// The style keys of the piece's bag: "stretch_y" lets "scale_y" stretch vertically,
// "percent" scales the fonts by that stretch, "stretch_x" lets "scale_x" stretch
// horizontally. A missing key reads as false or 0.
void ReadStretchKeys(IBDPropBag* bag, CEtDrawInfo& record)
{
    if (bag == nullptr)
        return;
    if (bag->GetBool("stretch_y"))
        record.m_verticalStretch = bag->GetFloat("scale_y");
    // A "percent" of 50 with a "scale_y" of 3.0 gives 1.5. A missing "percent" gives 0, which
    // ApplyStretchPair must not divide by.
    record.m_scale = static_cast<float>(bag->GetByte("percent")) * record.m_verticalStretch / kDrawerPercent;
    if (bag->GetBool("stretch_x"))
        record.m_horizontalStretch = bag->GetFloat("scale_x");
}

// Font sizes follow the vertical scale, so a horizontal stretch is made relative to it.
void ApplyStretchPair(CEtDrawInfo& record)
{
    CExAttributeStacks* stacks = record.GetAttributeStacks();
    if (stacks == nullptr)
        return;
    float horizontal = record.m_horizontalStretch;
    // A stretch of 3.0 at a scale of 1.5 becomes 2.0, since the font size already brings the other
    // 1.5. A stretch of exactly 1.0 is passed on undivided.
    if (horizontal != 1.0F && record.m_scale > 0.0F)
        horizontal /= record.m_scale;
    stacks->SetFactors(horizontal, record.m_scale);
}

} // namespace

CExTexterDrawer::CExTexterDrawer(CExTexter* texter, IGPSurface* surface, void* seatDrawer,
                                 const CGPRect& rect, uint8_t horizontalAlign, uint8_t verticalAlign)
    : m_texter(texter), m_surface(surface), m_seatDrawer(seatDrawer), m_rect(rect),
      m_horizontalAlign(horizontalAlign), m_verticalAlign(verticalAlign)
{
}

// Clears the borrowed pointers and releases nothing.
CExTexterDrawer::~CExTexterDrawer()
{
    m_texter = nullptr;
    m_surface = nullptr;
    m_seatDrawer = nullptr;
}

// The order matters: Call copies the four bytes as they stand into the record, where
// DrawNumberColumn reads index 1 as the top and index 3 as the bottom.
void CExTexterDrawer::SetMargins(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom)
{
    m_margins[0] = left;
    m_margins[1] = top;
    m_margins[2] = right;
    m_margins[3] = bottom;
}

int CExTexterDrawer::Call(const char*, IBDValueList*, IBDValue*, IQXVObject* extra, uintptr_t word)
{
    auto run = std::make_unique<CExTextRun>();
    run->BeginRun();
    // Glyphs that follow on where the text before them ends go out in one text output.
    run->EnableRun(0, true);
    CExParaDecorDrawer decorations;
    decorations.Init(m_texter != nullptr && !m_texter->GetParagraphBorderMode());
    // The cast gives a null painter when extra is null or no painter; the record is built all the
    // same.
    CEtDrawInfo record(m_rect, dynamic_cast<IGPPainter*>(extra), run.get(), &decorations, m_horizontalAlign,
                       m_verticalAlign);
    CExPieceBatch pieces;
    record.m_pieces = &pieces;
    std::memcpy(record.m_margins, m_margins, sizeof m_margins);
    record.m_seatDrawer = m_seatDrawer;
    const auto* context = reinterpret_cast<const PainterContext*>(word);
    if (context != nullptr) {
        record.m_widgetData = reinterpret_cast<uintptr_t>(context->widget);
        record.m_itemData = reinterpret_cast<uintptr_t>(context->item);
        ReadStretchKeys(context->params, record);
    }
    if (m_texter != nullptr && m_texter->GetEngine() != nullptr) {
        CGPFont4Edit font;
        record.m_font = &font;
        ApplyStretchPair(record);
        m_texter->GetEngine()->Draw(m_texter, m_surface, &record);
        // Text and pieces still gathered go out here, while the font they are painted with is
        // alive; the record's pointer to it is cleared before the font leaves scope.
        record.FlushRun(m_surface);
        record.m_font = nullptr;
    }
    decorations.Forget();
    return 0;
}
