#pragma once

#include "QUI/IQuiRichBox.h"
#include "common/object/RefPtr.h"
#include "gui/toolkit/bases/CQuiBoxBase.h"

class CLQRichBox;

// The "rich_box" control over a rich box widget: a box kind whose children flow like
// words. Its own names ("SetHorzInterval", "SetVertInterval", "SetWrap", "horz_interval",
// "vert_interval", "wrap") come first, then the box-base tables.
class CQuiRichBox final : public CQuiBoxBase
{
public:
    // The creator "CreateRichBox"; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    explicit CQuiRichBox(CLQRichBox* widget);

    // The control as a rich box; null for another kind.
    static IQuiRichBox* InterfaceOf(IQuiControl* control);

    IQuiControl* GetInner() override { return &m_inner; }

    int SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra) override;
    int CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                         uintptr_t extra) override;

private:
    class CQuiRichBoxImpl final : public CQuiBoxBaseInner<IQuiRichBox>
    {
    public:
        explicit CQuiRichBoxImpl(CQuiRichBox* outer) : CQuiBoxBaseInner(outer), m_owner(outer) {}

        // The control's properties, then the intervals and "wrap" ("mode:count") under the table's names.
        void SaveProperties(IBDPropBag* properties) override;

        int16_t GetHorzInterval() override;
        void SetHorzInterval(int16_t interval) override;
        int16_t GetVertInterval() override;
        void SetVertInterval(int16_t interval) override;
        void GetWrap(uint8_t* mode, int32_t* count) override;
        void SetWrap(uint8_t mode, int32_t count) override;
        void SetWrapOptions(bool first, bool second) override;
        void SetIntervals(int16_t horizontal, int16_t vertical) override;
        void SetSeatOption(IGPWidgetSeat* seat, bool on) override;
        uint8_t GetEllipsisByte(bool first) override;
        void SetEllipsisByte(bool first, uint8_t mode) override;
        IGPWidgetSeat* GetEllipsisSeat(bool first) override;
        IQuiControl* GetEllipsisControl(bool first) override;
        void SetEllipsisControl(bool first, IQuiControl* control) override;

    private:
        CQuiRichBox* m_owner;
    };

    ~CQuiRichBox() override = default;

    CLQRichBox* RichBox() const;

    RefPtr<IQuiConfiger> m_table;
    CQuiRichBoxImpl m_inner{this};
};
