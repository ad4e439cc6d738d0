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
    // Puts a layout widget between a cell and its part (the scroller; with row false the
    // vertical bar, with true the horizontal one), or with null takes the wrapper out and
    // seats the part in the cell again. False, nothing changed, when there is no such part,
    // the part is already wrapped (or, for null, is not), or the wrapper cannot take it: no
    // container, placed elsewhere, or holding this layout.
    bool WrapScroller(IGPWidgetImpl* wrapper);
    bool WrapBar(bool row, IGPWidgetImpl* wrapper);
    // Exchanges the wrapper seated in the cell around the part for another one; false,
    // nothing changed, unless the old wrapper is the cell's and the new one can take the
    // part as above.
    bool ReplaceWrapper(IGPWidgetImpl* newWrapper, IGPWidgetImpl* oldWrapper);
    bool ReplaceBarWrapper(IGPWidgetImpl* newWrapper, IGPWidgetImpl* oldWrapper, bool row);

private:
    ~CLKLayoutScroll() override = default;

    bool WrapPart(int32_t row, int32_t column, uint32_t role, IGPWidgetImpl* wrapper);
    bool ReplacePartWrapper(int32_t row, int32_t column, uint32_t role, IGPWidgetImpl* newWrapper,
                            IGPWidgetImpl* oldWrapper);
    // A wrapper that may be seated in a cell of this layout around the part.
    bool CanWrap(IGPWidgetImpl* wrapper, IGPWidgetImpl* part);

    // The part of the role in the cell, looked for through any wrappers.
    IGPWidgetImpl* PartIn(int32_t row, int32_t column, uint32_t role);

    bool m_proportional = true;
};
