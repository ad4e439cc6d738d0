#pragma once

#include <cstdint>

#include "gui/widgets/external/CWidgetSeatTextNode.h"

// A text seat that carries one word for its owner: pointer-sized, 0 when made and again
// when the seat goes, copied with the seat, never dereferenced or owned by it.
class CWidgetSeatTextNodeUserPtr final : public CWidgetSeatTextNode
{
public:
    CWidgetSeatTextNodeUserPtr(IGPWidget2* owner, bool flow) : CWidgetSeatTextNode(owner, flow) {}

    IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner) override;

    uintptr_t GetUserPointer() const { return m_userPointer; }
    void SetUserPointer(uintptr_t value) { m_userPointer = value; }

private:
    CWidgetSeatTextNodeUserPtr(CWidgetSeatTextNodeUserPtr& source, IGPWidget2* owner)
        : CWidgetSeatTextNode(source, owner), m_userPointer(source.m_userPointer)
    {
    }
    ~CWidgetSeatTextNodeUserPtr() override { m_userPointer = 0; }

    uintptr_t m_userPointer = 0;
};
