#pragma once

#include "QUI/IQuiSplitter.h"
#include "common/object/RefPtr.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLKLayoutSplitter;

// The "splitter" control over a splitter layout: two items and the bar between them; more
// items nest further splitters in the second place.
class CQuiSplitter final : public CQuiControlX
{
public:
    // The creator "CreateSplitter": the first argument read as a byte is the direction (0
    // when absent).
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the layout (borrowed), which then owns the control.
    explicit CQuiSplitter(CLKLayoutSplitter* splitter);

    IQuiControl* GetInner() override { return &m_inner; }

    // "splitter", then the control table.
    int CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                         uintptr_t extra) override;

private:
    class Impl final : public CQuiControlXInner<IQuiSplitter>
    {
    public:
        explicit Impl(CQuiSplitter* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        uint8_t GetDirection() override;
        void SetDirection(uint8_t direction) override;
        void GetPosition(CGPUnitLength* position) override;
        void SetPosition(const CGPUnitLength* position) override;
        void GetLimits(CGPUnitLength* minimum, CGPUnitLength* maximum) override;
        void SetLimits(const CGPUnitLength* minimum, const CGPUnitLength* maximum) override;
        IQuiControl* GetItem(bool first) override;
        bool SetItem(bool first, IQuiControl* control) override;
        IGPWidgetSeat* GetItemSeat(bool first) override;
        IQuiControl* GetBar() override;
        IGPWidgetSeat* GetBarSeat() override;
        bool IsItemShown(bool first) override;
        void ToggleItem(bool first) override;
        IGPWidgetSeat* AddItem(IQuiControl* control) override;

    private:
        CQuiSplitter* m_owner;
    };

    ~CQuiSplitter() override = default;

    CLKLayoutSplitter* Splitter() const;

    RefPtr<IQuiConfiger> m_kindTable;
    Impl m_inner{this};
};
