#pragma once

#include <cstdint>
#include <vector>

#include "GP/IGPWidgetPlaceAgent.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// The place agent of flowing content. See the interface for the operations; the seats of
// the list are held with one reference each. Owned by its maker; user-interface thread
// only.
class CLQWidgetPlaceAgent final : public IGPWidgetPlaceAgent
{
public:
    CLQWidgetPlaceAgent() = default;
    ~CLQWidgetPlaceAgent() override;

    void Add(IGPWidgetSeatImpl* seat) override;
    IGPWidgetSeatImpl* TakeFirst() override;
    void ResetAll() override;
    IGPWidgetSeatImpl* Next(uint32_t* cursor) override;
    IGPWidgetSeatImpl* RingAdd(IGPWidgetSeatImpl* seat) override;
    IGPWidgetSeatImpl* RingNext(IGPWidgetSeatImpl* seat) override;
    void FinishAll() override;
    uint8_t GetExternalFlag(IGPWidgetSeatImpl* seat) override;
    void GetSeatRect(IGPWidgetSeatImpl* seat, CGPRect* out) override;
    void CopySeatRect(IGPWidgetSeatImpl* seat, CGPRect* out) override { GetSeatRect(seat, out); }
    void MoveAll(int32_t dx, int32_t dy) override;
    void MoveSeat(IGPWidgetSeatImpl* seat, int32_t dx, int32_t dy) override;
    void Measure(IGPWidgetSeatImpl* seat, ArrangeContext* context, const int32_t* limits, uint16_t* width,
                 uint16_t* height, uint8_t* baseline) override;
    bool Arrange(IGPWidgetSeatImpl* seat, ArrangeContext* context) override;
    void Attach(IGPWidgetSeatImpl* seat, int32_t a, int32_t start, int32_t end) override;
    bool Draw(IGPSurface* surface, IGPWidgetSeatImpl* seat) override;
    bool DrawItem(IGPSurface* surface, IGPWidgetSeatImpl* seat) override { return Draw(surface, seat); }
    bool DrawAt(IGPSurface* surface, IGPWidgetSeatImpl* seat, int32_t x, int32_t y,
                const CGPPoint* pair) override;

    // Tries each entry's hit test in list order; the widget of the first that answers, or
    // with deep the child under the point of it. Null when none answers.
    IGPWidgetImpl* FindWidgetAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event);
    void SetRect(const CGPRect& rect) { m_rect = rect; }
    const CGPRect& GetRect() const { return m_rect; }
    // context: borrowed for the current draw; null between draws.
    void SetDrawContext(WidgetDrawContext* context) { m_drawContext = context; }
    size_t GetCount() const { return m_seats.size(); }

private:
    CGPRect m_rect;
    std::vector<RefPtr<IGPWidgetSeatImpl>> m_seats;
    WidgetDrawContext* m_drawContext = nullptr; // borrowed for the current draw
};
