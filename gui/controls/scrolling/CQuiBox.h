#pragma once

#include "QUI/IQuiBox.h"
#include "common/object/RefPtr.h"
#include "gui/toolkit/bases/CQuiBoxBase.h"

// The "box" control over a box layout: the box base's items plus the layouter, the gap,
// the seat weights, the option bits and the ellipsis seat the box places.
class CQuiBox final : public CQuiBoxBase
{
public:
    // The creator "CreateBox": the first argument read as a decimal number (0 without one)
    // is the box layout's first construction byte.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the layout (borrowed), which then owns the control.
    explicit CQuiBox(CLKLayoutBox* box);

    IQuiControl* GetInner() override { return &m_inner; }

    // "box", then the box base's tables.
    int SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra) override;
    int CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                         uintptr_t extra) override;

private:
    class Impl final : public CQuiBoxBaseInner<IQuiBox>
    {
    public:
        explicit Impl(CQuiBox* outer) : CQuiBoxBaseInner(outer), m_owner(outer) {}

        // The control's properties, then "interval" under the table's names.
        void SaveProperties(IBDPropBag* properties) override;

        IGPLayouterBox* GetLayouter() override;
        void SetLayouter(IGPLayouterBox* layouter) override;
        int16_t GetInterval() override;
        void SetInterval(int16_t interval) override;
        uint8_t GetSeatWeight(IGPWidgetSeat* seat) override;
        void SetSeatWeight(IGPWidgetSeat* seat, uint8_t weight) override;
        bool GetBoxOptionA() override;
        void SetBoxOptionA(bool option) override;
        bool GetBoxOptionB() override;
        void SetBoxOptionB(bool option) override;
        uint8_t GetEllipsisByte() override;
        void SetEllipsisByte(uint8_t mode) override;
        IGPWidgetSeat* GetEllipsisSeat() override;
        IQuiControl* GetEllipsisControl() override;
        bool SetEllipsisControl(IQuiControl* control) override;
        bool IsAutoSize() override;
        void SetAutoSize(bool autoSize) override;
        void SetHorzHintAgain(uintptr_t value) override { SetHorzHint(value); }
        bool GetBoxOptionCAgain() override { return GetBoxOptionC(); }
        void ReservedFAgain() override { ReservedF(); }
        IQuiControlIterator* CreateItemIteratorAgain(int32_t flag, int32_t reserved) override
        {
            return CreateItemIterator(flag, reserved);
        }
        bool GetBoxOptionC() override;
        IQuiControlIterator* CreateItemIterator(int32_t flag, int32_t reserved) override;

    private:
        CQuiBox* m_owner;
    };

    ~CQuiBox() override = default;

    RefPtr<IQuiConfiger> m_kindTable;
    Impl m_inner{this};
};
