#pragma once

#include <cstdint>

#include "gui/widgets/buddy/CLQWidgetBuddy.h"

// Option bit 6 of a board: drawn over the wrapped widget (clear: under it).
inline constexpr uint16_t kBoardOver = 0x0040;

// A buddy that draws a board under or over its wrapped widget with the painter manager it
// is given (the manager names the painter type). The painter's bag holds "gridding" and
// "over_scroller", then the keys the board's source object saves into it. Counted as the
// widget base; user-interface thread only.
class CLWBoard : public CLQWidgetBuddy
{
public:
    // over: option bit 6. wrapped: seated in the private seat (may be null).
    CLWBoard(bool over, IGPWidgetImpl* wrapped, uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t) override;

    // IGPWidget2
    // Never opaque when drawn over the widget; else the painter's answer (false without).
    bool IsOpaque() override;

    // IGPWidgetImpl
    CLQPainterManager* GetPainterManager() override { return m_painters; }
    // Under: painter, then widget; over: widget, then painter. The layers are chosen as
    // note [frame layers] in FrameLayers.cpp says.
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;

    // Borrowed: the caller keeps it alive while the board uses it; null for no painter.
    void SetPainterManager(CLQPainterManager* painters) { m_painters = painters; }
    bool IsOver() const { return HasOption(kBoardOver); }
    void SetOver(bool over) { SetOption(kBoardOver, over); }
    // The application's object the board stands for; not counted: the caller keeps it alive
    // while the board uses it. When set, it adds its properties to the painter's bag and is
    // the painter's item in place of the painter item: the item is the only argument a
    // painter reads an object from (the state argument is the widget's state record).
    void SetSource(IQXVObject* source) { m_source = source; }
    IQXVObject* GetSource() const { return m_source; }
    // The item the painter draws the board for (the context item; a calendar's month grid
    // for its day boards); borrowed, kept alive by the caller; null for none.
    void SetPainterItem(void* item) { m_painterItem = item; }
    void* GetPainterItem() const { return m_painterItem; }

protected:
    // The manager is shared with the source.
    CLWBoard(CLWBoard& source, uint32_t initialCount);
    ~CLWBoard() override = default;

private:
    bool Paint(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context);

    CLQPainterManager* m_painters = nullptr; // borrowed
    IQXVObject* m_source = nullptr;          // borrowed
    void* m_painterItem = nullptr;           // borrowed
};
