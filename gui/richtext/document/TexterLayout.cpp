#include <algorithm>
#include <cstdint>

#include "GP/IGPSurface.h"
#include "GP/IGPTextObjectPlacer.h"
#include "common/graphics/CGPFont.h"
#include "gui/richtext/attributes/CExAttributeStacks.h"
#include "gui/richtext/document/CExParagraphFormat.h"
#include "gui/richtext/document/CExTextLayoutRequest.h"
#include "gui/richtext/document/CExTextLiner.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/passes/CEtCalcInfo.h"

// note [texter layout]
// Each round builds a measure pass from the request and lets the engine lay out. A number
// gutter of automatic width learns its widest number during the layout; when that is wider
// than the width the round started with, the rows are laid out again in the narrower room.
// The width only grows, so the rounds end; kMaxLayoutRounds bounds them all the same.

namespace {

constexpr int kMaxLayoutRounds = 8;
constexpr float kPercent = 100.0F;

// The width of "0" in the gutter's font, or in the texter's default font.
int32_t MeasureZero(IGPSurface* surface, const CGPFont* font)
{
    if (surface == nullptr || font == nullptr)
        return 0;
    int size[2] = {0, 0};
    surface->MeasureText("0", font, size);
    return std::max(size[0], 0);
}

int32_t GutterWidthForRound(CExTexter* texter, IGPSurface* surface, CExParagraphFormat* format, int round)
{
    if (round == 0 && format->IsAutomaticWidth() && format->GetWidth() == 0) {
        const CGPFont* font = format->GetFont() != nullptr ? format->GetFont() : texter->GetDefaultFont();
        format->StoreMeasuredWidth(static_cast<uint16_t>(std::min(MeasureZero(surface, font), 0xfffe)));
    }
    return format->GetWidth();
}

void ApplyRequest(CEtCalcInfo& pass, const CExTextLayoutRequest& request)
{
    pass.m_availableHeight = request.availableHeight;
    pass.m_placer = request.placer;
    if (request.scale == nullptr)
        return;
    pass.m_pageProvider = request.scale->pages;
    const float vertical =
        static_cast<float>(std::min(request.scale->percent[0], request.scale->percent[1])) / kPercent;
    if (CExAttributeStacks* stacks = pass.GetAttributeStacks(); stacks != nullptr)
        stacks->SetFactors(1.0F, vertical);
}

void ApplyGutter(CEtCalcInfo& pass, CExParagraphFormat* format, int32_t maxWidth)
{
    if (format == nullptr)
        return;
    const bool left = (format->GetFlags() & CExParagraphFormat::kLeft) != 0;
    const int64_t taken = format->GetTakenWidth();
    pass.m_gutterWidth = format->GetTextOffset();
    pass.m_availableWidth = static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{pass.m_availableWidth} - taken, INT32_MIN, INT32_MAX));
    // A layout without a width limit (INT32_MAX) has no right edge: fills and fixed-right
    // blocks would otherwise reach two thousand million pixels wide.
    if (maxWidth > 0 && maxWidth != INT32_MAX)
        pass.m_rightEdge =
            static_cast<int32_t>(left ? maxWidth : std::max<int64_t>(int64_t{maxWidth} - taken, 0));
}

} // namespace

void CExTexter::Layout(IGPSurface* surface, const CExTextLayoutRequest* request, int32_t maxWidth)
{
    if (m_engine == nullptr || request == nullptr)
        return;
    CExParagraphFormat* format = m_engine->GetParagraphFormat();
    const bool prefixActive = (m_options & kOptionPrefixActive) != 0;
    for (int round = 0; round < kMaxLayoutRounds; ++round) {
        CGPFont4Edit font;
        CEtCalcInfo pass(&font, true, request->painter, request->availableWidth, this, prefixActive,
                         request->minimumRowHeight != 0);
        ApplyRequest(pass, *request);
        const int32_t remembered = format != nullptr ? GutterWidthForRound(this, surface, format, round) : 0;
        if (request->placer != nullptr)
            request->placer->OnLayoutStart();
        ApplyGutter(pass, format, maxWidth);
        m_engine->Layout(this, surface, &pass);
        if (format == nullptr || remembered >= format->GetWidth())
            break;
    }
}

void CExTexter::Relayout(const CExTextLayoutRequest* request, int32_t* width, int32_t* height)
{
    if (request == nullptr || request->surface == nullptr || m_engine == nullptr)
        return;
    Layout(request->surface, request, request->availableWidth);
    int32_t extentWidth = 0;
    int32_t extentHeight = 0;
    m_engine->GetExtent(&extentWidth, &extentHeight);
    if (CExParagraphFormat* format = m_engine->GetParagraphFormat(); format != nullptr)
        extentWidth =
            static_cast<int32_t>(std::min<int64_t>(int64_t{extentWidth} + format->GetWidth(), INT32_MAX));
    if (width != nullptr)
        *width = extentWidth;
    if (height != nullptr)
        *height = extentHeight;
}
