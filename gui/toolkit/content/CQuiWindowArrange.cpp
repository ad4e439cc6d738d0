/*
 * Turns arrangement settings into a window rectangle in the creation record. Lengths are computed
 * first, then positions, since alignment needs the final length. Margins are a separate step over
 * the finished record, and sums saturate instead of wrapping.
 */
#include "gui/toolkit/content/CQuiWindowArrange.h"

#include <algorithm>
#include <limits>

#include "GP/QuiCreateParam.h"
#include "common/graphics/CGPRect.h"

namespace {

int32_t AddArrangeSaturated(int32_t a, int32_t b)
{
    // Adding in 64 bits keeps the sum exact before clamping: 2147483647 + 1 stays 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(a) + b,
                                                    std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

bool IsSizeableArrangeMode(uint8_t mode)
{
    return mode == 8 || mode == 10 || mode == 12;
}

} // namespace

void CQuiWindowArrange::ComputeWindowRect(const CGPRect* reference, int32_t preferredWidth,
                                          int32_t preferredHeight, tagQuiCreateParam* record) const
{
    if (reference == nullptr || record == nullptr)
        return;
    const int32_t totalWidth = reference->Width();
    const int32_t totalHeight = reference->Height();
    record->width = ComputeArrangeLength(m_horz, true, totalWidth, preferredWidth);
    record->height = ComputeArrangeLength(m_vert, false, totalHeight, preferredHeight);
    // The offset is relative to the reference rectangle, so its own left is added.
    record->left =
        AddArrangeSaturated(reference->left, ComputeAlignOffset(m_horz.alignment, totalWidth, record->width));
    record->top = AddArrangeSaturated(reference->top,
                                      ComputeAlignOffset(m_vert.alignment, totalHeight, record->height));
}

void CQuiWindowArrange::ApplyArrangeMargins(tagQuiCreateParam* record) const
{
    if (record == nullptr)
        return;
    // Width grows by the third margin only: left 100, width 200 with margins 5 and 7 give 95 and
    // 207, so the right edge moves from 300 to 302.
    record->left = AddArrangeSaturated(record->left, -m_margins[0]);
    record->top = AddArrangeSaturated(record->top, -m_margins[1]);
    record->width = AddArrangeSaturated(record->width, m_margins[2]);
    record->height = AddArrangeSaturated(record->height, m_margins[3]);
}

bool CQuiWindowArrange::IsSizeable() const
{
    return IsSizeableArrangeMode(m_horz.mode) || IsSizeableArrangeMode(m_vert.mode);
}
