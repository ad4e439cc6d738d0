#pragma once

#include <cstdint>

#include "gui/layouts/table/CLKLayoutTable.h"

class CLMMoveScrollArrow;
class CLMMoveScrollBar;
class CLMMoveScroller;
class IGPScroller;

// Roles of the scroll layout's parts.
inline constexpr uint32_t kRoleScroller = 1;
inline constexpr uint32_t kRoleHorzBar = 2;
inline constexpr uint32_t kRoleVertBar = 3;
// Bar modes of the scroll layout.
inline constexpr uint8_t kScrollHorzBarOnly = 0;
inline constexpr uint8_t kScrollVertBarOnly = 1;

// A ready-made scrolled area: a 2 x 2 table with the scroller widget in cell (0, 0), the
// vertical bar in (0, 1), the horizontal bar in (1, 0) and the diagonal corner arrow in
// (1, 1), all driving the scroller. The scroller and bar cells fill what the bars leave;
// the bars take their own thickness. The content is the scroller's inner widget. Parts are
// found again through the cells (a wrapper may stand between a cell and its part).
// User-interface thread only.
class CLKLayoutScroll final : public CLKLayoutTable
{
public:
    // barMode 0: only the horizontal bar; 1: only the vertical bar; else both and the
    // diagonal.
    CLKLayoutScroll(bool stepArrows, uint8_t barMode);

    // IQXVObject
    IQXVObject* Clone(uint32_t) override { return nullptr; }

    // IGPWidget2
    IGPGridding* GetGridding(uint8_t* overScroller) override;

    // IGPWidgetImpl
    void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) override;

    // Links another scroller to the bars and the diagonal (borrowed; it tells them when it
    // goes).
    void AddScroller(IGPScroller* scroller);
    void RemoveScroller(IGPScroller* scroller);
    CLMMoveScroller* GetScrollerWidget();
    CLMMoveScrollBar* GetHorzBar();
    CLMMoveScrollBar* GetVertBar();
    CLMMoveScrollArrow* GetDiagonal();
    bool IsDiagonalSplit();
    void SetDiagonalSplit(bool split);
    void SetProportional(bool proportional);
    bool IsProportional() const { return m_proportional; }

private:
    ~CLKLayoutScroll() override = default;

    // The part of the role in the cell, looked for through any wrappers.
    IGPWidgetImpl* PartIn(int32_t row, int32_t column, uint32_t role);

    bool m_proportional = true;
};
