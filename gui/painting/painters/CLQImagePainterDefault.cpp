#include "gui/painting/painters/CLQImagePainterDefault.h"

#include <algorithm>
#include <cstdlib>

#include "BD/IBDPropBag.h"
#include "GP/IGPImage.h"
#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "GP/PainterContext.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/surface/CGPHandierFor.h"

// note [image slices]
// Modes 1 and 2 keep the picture's size across the stretch and stretch it along one axis
// (rows in mode 1, columns in mode 2) in three slices: the first slice at natural size at
// the start, the middle slice stretched over what the two end slices leave of the
// destination, the rest at natural size at the end. The stretch is the surface's placement
// of the same number, which stretches along that axis alone. The slices are held inside the picture
// (first <= size, middle <= size - first), and the middle is drawn only into a destination
// span of positive length: a destination shorter than both end slices would otherwise give
// an inverted rectangle, which a surface draws mirrored.

namespace {

constexpr uint8_t kModeNatural = 0;
// The surface's placements that stretch a picture along one axis only: rows (its height) or
// columns (its width).
constexpr uint8_t kModeStretchRows = 1;
constexpr uint8_t kModeStretchColumns = 2;
constexpr uint8_t kModeSlicedRows = 1;
constexpr uint8_t kModeSlicedColumns = 2;

// The start side of one axis of the destination by the alignment code; see the header.
int32_t AlignStart(uint8_t code, int32_t start, int32_t end, int32_t size)
{
    const int64_t length = std::llabs(int64_t{end} - start);
    const int64_t centred = start + (length - 1 - size) / 2;
    switch (code) {
    case 2:
        return static_cast<int32_t>(centred);
    case 3:
        return static_cast<int32_t>(int64_t{end} - size);
    case 7:
        return size < length ? static_cast<int32_t>(centred) : start;
    default:
        return start;
    }
}

// One axis of a slice: the span along the stretched axis and the rows (columns) of the
// picture it shows.
struct SliceSpan
{
    int32_t from;
    int32_t to;
    int32_t sourceFrom;
    int32_t sourceTo;
    uint8_t mode;
};

CGPRect AlongAxis(bool rows, int32_t from, int32_t to, int32_t acrossFrom, int32_t acrossTo)
{
    return rows ? CGPRect(acrossFrom, from, acrossTo, to) : CGPRect(from, acrossFrom, to, acrossTo);
}

} // namespace

void CLQImagePainterDefault::SetModeAndSlices(uint8_t mode, int32_t firstSlice, int32_t middleSlice)
{
    m_mode = mode;
    m_firstSlice = firstSlice;
    m_middleSlice = middleSlice;
}

void CLQImagePainterDefault::SetGrey(int32_t level)
{
    m_grey = static_cast<int8_t>(std::clamp(level, -1, 100));
}

CGPRect CLQImagePainterDefault::AlignedDestination(const CGPRect& rect, PainterContext* context,
                                                   int32_t width, int32_t height) const
{
    uint8_t horizontal = 1;
    uint8_t vertical = 1;
    if (context != nullptr && context->params != nullptr) {
        horizontal = context->params->GetByte("horz_align");
        vertical = context->params->GetByte("vert_align");
    }
    CGPRect destination(rect);
    if (m_mode == 0 || m_mode == 1 || m_mode == 6)
        destination.left = AlignStart(horizontal, rect.left, rect.right, width);
    if (m_mode == 0 || m_mode == 2 || m_mode == 5)
        destination.top = AlignStart(vertical, rect.top, rect.bottom, height);
    return destination;
}

// See note [image slices].
void CLQImagePainterDefault::DrawSliced(IGPSurface& surface, IGPImage* image, CGPRect destination,
                                        int32_t width, int32_t height) const
{
    const bool rows = m_mode == kModeSlicedRows;
    const int32_t size = rows ? height : width;
    int32_t& end = rows ? destination.right : destination.bottom;
    end = static_cast<int32_t>(int64_t{rows ? destination.left : destination.top} + (rows ? width : height));
    CGPHandierFor handier(surface);
    const uint8_t stretch = rows ? kModeStretchRows : kModeStretchColumns;
    if (m_firstSlice < 0 || m_middleSlice < 1) {
        handier->DrawImage(image, destination, stretch, nullptr, false);
        return;
    }
    const int32_t first = std::min(m_firstSlice, size);
    const int32_t middle = std::min(m_middleSlice, size - first);
    const int32_t last = size - first - middle;
    const int32_t from = rows ? destination.top : destination.left;
    const int32_t to = rows ? destination.bottom : destination.right;
    const int32_t acrossFrom = rows ? destination.left : destination.top;
    const int32_t acrossTo = rows ? destination.right : destination.bottom;
    const int32_t across = rows ? width : height;
    const int64_t middleFrom = int64_t{from} + first;
    const int64_t middleTo = int64_t{to} - last;
    const SliceSpan spans[] = {
        {from, static_cast<int32_t>(middleFrom), 0, first, kModeNatural},
        {static_cast<int32_t>(middleFrom), static_cast<int32_t>(middleTo), first, first + middle, stretch},
        {static_cast<int32_t>(middleTo), to, first + middle, size, kModeNatural},
    };
    for (const SliceSpan& span : spans) {
        if (span.sourceTo <= span.sourceFrom || (span.mode == stretch && middleTo <= middleFrom))
            continue;
        const CGPRect target = AlongAxis(rows, span.from, span.to, acrossFrom, acrossTo);
        const CGPRect source = AlongAxis(rows, span.sourceFrom, span.sourceTo, 0, across);
        handier->DrawImage(image, target, span.mode, &source, false);
    }
}

void CLQImagePainterDefault::Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context)
{
    if (surface == nullptr || rect == nullptr || context == nullptr || context->item == nullptr)
        return;
    IGPImage* image = static_cast<IGPImage*>(context->item);
    if (image->GetImageCount() > 1)
        image = image->GetFrame(0);
    if (image == nullptr)
        return;
    const int32_t width = image->GetWidth();
    const int32_t height = image->GetHeight();
    const CGPRect destination = AlignedDestination(*rect, context, width, height);
    if (m_grey >= 0)
        surface->BeginGray(static_cast<uint8_t>(m_grey), 0);
    if (m_mode == kModeSlicedRows || m_mode == kModeSlicedColumns)
        DrawSliced(*surface, image, destination, width, height);
    else
        CGPHandierFor(*surface)->DrawImage(image, destination, m_mode, nullptr, false);
    if (m_grey >= 0)
        surface->EndGray();
}
