#pragma once

#include "QUI/IQuiPositioner2.h"
#include "gui/layouts/positioner/CLQPositioner.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "positioner" control over a positioner widget: the positioned control is the buddy
// in the widget's position seat, the wrapped control its inner widget. Live move is the
// seat's draggable bit, grab anywhere its drag-anywhere bit, the size axis and the marker
// mode its placement bits.
class CQuiPositioner final : public CQuiControlY
{
public:
    // The creator "CreatePositioner": the first argument read as a bool (false when absent)
    // makes the painting positioner.
    static IQuiControl* Create(IBDValueList* arguments);

    explicit CQuiPositioner(CLQPositioner* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class CQuiPositionerImpl final : public CQuiControlYInner<IQuiPositioner2>
    {
    public:
        explicit CQuiPositionerImpl(CQuiPositioner* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        IQuiControl* GetPositionedControl() override;
        void SetPositionedControl(IQuiControl* control) override;
        IGPWidgetSeat* GetPositionSeat() override;
        uint8_t GetDirection() override;
        void SetSizeAxis(bool set) override;
        void SetOptions(int8_t left, int8_t top, int8_t right, int8_t bottom) override;
        void SetOptionsHV(int8_t horizontal, int8_t vertical) override;
        void GetOffset(int32_t* x, int32_t* y) override;
        void SetOffset(int32_t x, int32_t y) override;
        bool IsLiveMove() override;
        void SetLiveMove(bool live) override;
        bool IsGrabAnywhere() override;
        void SetGrabAnywhere(bool anywhere) override;
        IGPPainter* GetPainter() override;
        IGPPainterManager* GetPainterManager() override;
        void SetMarkerMode(uint8_t mode) override;

    private:
        CQuiPositioner* m_owner;
    };

    ~CQuiPositioner() override = default;

    CLQPositioner* Positioner() { return dynamic_cast<CLQPositioner*>(GetWidget()); }

    CQuiPositionerImpl m_inner{this};
};
