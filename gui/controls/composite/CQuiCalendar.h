#pragma once

#include "QUI/IQuiCalendar.h"
#include "gui/layouts/composites/CLQCalendar.h"
#include "gui/layouts/composites/DateTimeTexts.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "calendar" control over a calendar widget: the grid, its month model and its painting
// are the widget's; this is its public face.
class CQuiCalendar final : public CQuiControlX
{
public:
    // The creator over the texts' engine: a new calendar widget whose header and day texts
    // are the texts' labels; the arguments are not read (a null list is fine).
    static IQuiControl* Create(IBDValueList* arguments, const DateTimeTexts& texts);

    // Attaches the control to an existing calendar widget (borrowed), which then owns it.
    explicit CQuiCalendar(CLQCalendar* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class CQuiCalendarImpl final : public CQuiControlXInner<IQuiCalendar>
    {
    public:
        explicit CQuiCalendarImpl(CQuiCalendar* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        IGPPainter* GetPainter() override;
        IGPPainterManager* GetPainterManager() override;
        IBDCalendar* GetCalendarData() override;
        IGPWidgetSeat* GetHeaderCell(uint8_t column) override;
        IGPWidgetSeat* GetHeaderRow() override;
        IQuiControl* GetHeaderLabel(int32_t column) override;
        IQuiControl* GetHeaderRowControl() override;
        void SetHeaderRowControl(IQuiControl* control) override;
        bool IsHeaderOnTop() override;
        void SetHeaderOnTop(bool top) override;
        IQuiControl* GetDayLabel(int32_t week, int32_t column) override;
        IGPWidgetSeat* GetDayCell(uint8_t week, int32_t column) override;
        bool HasOutsideCells() override;
        void SetMarkOutside(bool mark) override;

    private:
        CQuiCalendar* m_owner;
    };

    ~CQuiCalendar() override = default;

    CLQCalendar* Calendar() { return dynamic_cast<CLQCalendar*>(GetWidget()); }

    CQuiCalendarImpl m_inner{this};
};
