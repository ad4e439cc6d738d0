#pragma once

#include "QUI/IQuiFrame.h"
#include "gui/layouts/composites/CLQFrame.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "frame" control over a frame widget: a panel moved by its caption and, when
// resizable, resized by its border; its decorations get public controls on request.
class CQuiFrame final : public CQuiControlY
{
public:
    // The creator "CreateFrame"; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    explicit CQuiFrame(CLQFrame* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlYInner<IQuiFrame>
    {
    public:
        explicit Impl(CQuiFrame* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        IQuiControl* GetBorder() override;
        IQuiControl* GetBackground() override;
        IQuiControl* GetCover() override;
        IGPWidgetSeat* GetCaptionSeat() override;
        IQuiControl* GetCaptionControl() override;
        void SetCaptionControl(IQuiControl* control) override;
        IGPWidgetSeat* GetBodySeat() override;
        IQuiControl* GetBodyControl() override;
        void SetBodyControl(IQuiControl* control) override;
        uint8_t GetCaptionSide() override;
        void SetCaptionSide(uint8_t side) override;
        bool IsResizable() override;
        void SetResizable(bool resizable) override;
        bool IsOffsetDragEnabled() override;
        void SetOffsetDragEnabled(bool enabled) override;
        bool GetDeltaFromOrigin() override;
        void SetDeltaFromOrigin(bool fromOrigin) override;

    private:
        CQuiFrame* m_owner;
    };

    ~CQuiFrame() override = default;

    CLQFrame* Frame() { return dynamic_cast<CLQFrame*>(GetWidget()); }
    bool IsDragTypeAllowed(uint8_t type);
    void AllowDragType(uint8_t type, bool allow);

    Impl m_inner{this};
};
