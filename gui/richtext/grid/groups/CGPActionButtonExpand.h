#pragma once

#include <cstdint>

#include "GP/IGPActionButtonExpand.h"
#include "GP/IGPActionButtonSubject.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/RefPtr.h"

class IGPWidget2;

// The expand button of collapsible groups and sections. It starts open with one reference
// that belongs to its maker. Bit 0 of the count word's flag byte is the open state.
class CGPActionButtonExpand : public CLQObjectImpl<IGPActionButtonExpand>
{
public:
    // The owner is not referenced: it owns what holds the button and outlives it, or clears
    // itself with SetOwner(nullptr) first.
    explicit CGPActionButtonExpand(IGPWidget2* owner);
    CGPActionButtonExpand(const CGPActionButtonExpand&) = delete;
    CGPActionButtonExpand& operator=(const CGPActionButtonExpand&) = delete;

    void AddRef() override { m_count.AddRef(); }
    int Release() override;

    void SetSubject(IGPActionButtonSubject* subject, int code, bool state) override;
    void ClearSubject() override { m_subject = RefPtr<IGPActionButtonSubject>(); }
    void OnSubjectChanged(IQXVObject* sender, int code, bool state, int32_t argument) override;
    bool IsOpen() override { return (m_count.GetFlags() & kOpen) != 0; }
    void SetOpen(bool open) override;

    IGPWidget2* GetOwner() const { return m_owner; }
    void SetOwner(IGPWidget2* owner) { m_owner = owner; }
    IGPActionButtonSubject* GetSubject() const { return m_subject.Get(); }
    // The state alone, telling nobody (a copy taking its model's state).
    void StoreOpenState(bool open);

protected:
    virtual ~CGPActionButtonExpand() = default;

private:
    static constexpr uint8_t kOpen = 0x01;

    CLQRefCount m_count{1};
    IGPWidget2* m_owner;                      // not referenced, see the constructor
    RefPtr<IGPActionButtonSubject> m_subject; // null when unbound
};
