#pragma once

#include <cstdint>

#include "QUI/IQuiControlBag.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"

class CLKLayoutFore;
class CQuiWindowImpl;

// Loaded controls without a native window: the bag holds one phony window whose content's
// fore layout receives what form readers load ("phony_window"). Made with count 1.
class CQuiControlBag final : public CLQRefCountImpl<CQuiControlBag, CLQObjectImpl<IQuiControlBag>>
{
public:
    CQuiControlBag();
    CQuiControlBag(const CQuiControlBag&) = delete;
    CQuiControlBag& operator=(const CQuiControlBag&) = delete;

    // IQXVObject: "phony_window" (any case) answers the phony window, other names null.
    IQXVObject* GetAttachment(const char* name) override;

    // IQuiControlBag
    int32_t GetCount() override;
    IQuiControl* GetControl(int32_t index, const char* name) override;
    IQuiControl* GetControlAt(int32_t index) override;
    IQXVObject* GetDom() override;
    void CopyKeyHandlersTo(IQuiContent* window) override;
    void CopyNamedKeyHandlersTo(IQuiContent* window) override;

    CQuiWindowImpl* GetPhonyWindow() const { return m_window.Get(); }

private:
    friend class CLQRefCountImpl<CQuiControlBag, CLQObjectImpl<IQuiControlBag>>;
    ~CQuiControlBag();

    CLKLayoutFore* Layout() const;

    CLQRefCount m_count{1};
    RefPtr<CQuiWindowImpl> m_window; // phony: no native window, no window events
};
