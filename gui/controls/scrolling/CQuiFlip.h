#pragma once

#include "QUI/IQuiFlip.h"
#include "common/object/RefPtr.h"
#include "gui/toolkit/bases/CQuiFlipBase.h"

// The "flip" control over a flip layout: the flip base's current page plus the pages
// themselves, each with the value its seat keeps, and the play.
class CQuiFlip final : public CQuiFlipBase
{
public:
    // The creator "CreateFlip": a true first argument makes the flip whose pages sit inside
    // the reserves they ask for, otherwise the plain flip.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the layout (borrowed), which then owns the control.
    explicit CQuiFlip(CLKLayoutFlip* flip);

    IQuiControl* GetInner() override { return &m_inner; }

    // "flip", then the flip base's tables.
    int CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                         uintptr_t extra) override;

private:
    class Impl final : public CQuiFlipBaseInner<IQuiFlip>
    {
    public:
        explicit Impl(CQuiFlip* outer) : CQuiFlipBaseInner(outer), m_owner(outer) {}

        IGPWidgetSeat* AddItem(IQuiControl* control, uint16_t value, bool userValue) override;
        IGPWidgetSeat* InsertItem(int32_t index, IQuiControl* control, uint16_t value,
                                  bool userValue) override;
        void RemoveItem(int32_t index) override;
        IQuiControl* GetItem(int32_t index) override;
        void SetItem(int32_t index, IQuiControl* control) override;
        IGPWidgetSeat* GetItemSeat(int32_t index) override;
        bool IsPlaying() override;
        void Play(int32_t start, int32_t last, bool loop) override;
        void Stop() override;
        CSeatsArrangeSetting* GetArrangeSetting() override;
        bool IsAutoSize() override;
        void SetAutoSize(bool autoSize) override;

    private:
        CQuiFlip* m_owner;
    };

    ~CQuiFlip() override = default;

    RefPtr<IQuiConfiger> m_kindTable;
    Impl m_inner{this};
};
