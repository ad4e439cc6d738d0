#pragma once

#include "GP/IGPWidget2Chooser.h"
#include "QXV/IQXVObjectRef.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// Keeps exactly one chosen seat (one reference) and tells its widget directly: the seat
// let go gets value 0, the chosen one value 1.
class CWidgetRadioChooser final : public IGPWidget2Chooser
{
public:
    CWidgetRadioChooser() = default;
    ~CWidgetRadioChooser() override = default;

    CWidgetRadioChooser(const CWidgetRadioChooser&) = delete;
    CWidgetRadioChooser& operator=(const CWidgetRadioChooser&) = delete;

    // Counted through its owner when it has one (the public chooser it lives in), so that a
    // radio telling the group can keep the owner alive; uncounted otherwise.
    void AddRef() override
    {
        if (m_owner != nullptr)
            m_owner->AddRef();
    }
    int Release() override { return m_owner != nullptr ? m_owner->Release() : 1; }
    // The object whose count is this chooser's; borrowed, it contains the chooser.
    void SetOwner(IQXVObjectRef* owner) { m_owner = owner; }
    void Destroy() override { delete this; }
    bool GetCurrentValue() override;
    bool IsMultiple() override { return false; }
    IGPWidgetImpl* GetCurrentWidget() override { return m_chosen ? m_chosen->GetWidget() : nullptr; }
    IGPWidgetSeatImpl* GetCurrentSeat() override { return m_chosen.Get(); }
    // A radio group changes at once: nothing to batch.
    void BeginBatch() override {}
    void Select(IGPWidgetSeatImpl* seat, bool notify) override;
    void Unselect(IGPWidgetSeatImpl* seat, bool notify) override;
    void Clear(bool notify) override;
    void EndBatch(IGPWidgetImpl*) override {}
    IQXVObjectIterator* NewIterator() override { return nullptr; }

private:
    void LetGo(bool notify);

    RefPtr<IGPWidgetSeatImpl> m_chosen;
    IQXVObjectRef* m_owner = nullptr; // not counted: it contains the chooser
};

// The current seat's widget value (bound value 1) as a truth; false without a seat.
bool SeatValueIsSet(IGPWidgetSeatImpl* seat);
