#pragma once

#include <cstdint>

#include "GP/IGPWidget2.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"

// FIXME: a local stand-in until "Collapsible row and column groups, grid drawing, grid
// input and in-cell editing; the rich table widget on the real grid" lands the real expand
// button with its subject binding; replace this header by that class.
//
// The open state of an expand button and the widget that hosts it, held weakly: whoever
// lets go of the button clears the owner first. A state set through SetOpen asks the
// owner to re-arrange. Counted, one reference at creation.
class CGPActionButtonExpand : public CLQRefCountImpl<CGPActionButtonExpand, CLQObjectImpl<IQXVObject>>
{
public:
    explicit CGPActionButtonExpand(IGPWidget2* owner) : m_owner(owner) {}
    CGPActionButtonExpand(const CGPActionButtonExpand&) = delete;
    CGPActionButtonExpand& operator=(const CGPActionButtonExpand&) = delete;

    bool IsOpen() const { return (m_flags & 1) != 0; }
    virtual void SetOpen(bool open)
    {
        StoreOpenState(open);
        if (m_owner != nullptr)
            m_owner->Refresh(true);
    }
    // The state alone, without asking the owner.
    void StoreOpenState(bool open) { m_flags = static_cast<uint8_t>(open ? (m_flags | 1) : (m_flags & ~1)); }
    IGPWidget2* GetOwner() const { return m_owner; }
    void SetOwner(IGPWidget2* owner) { m_owner = owner; }

protected:
    virtual ~CGPActionButtonExpand() = default;

private:
    friend CLQRefCountImpl<CGPActionButtonExpand, CLQObjectImpl<IQXVObject>>;

    int m_count = 1;
    uint8_t m_flags = 1;           // bit 0 open; made open
    IGPWidget2* m_owner = nullptr; // not owned: cleared by whoever lets go of the button
};
