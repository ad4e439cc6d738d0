#pragma once

#include "QUI/IQuiWindow.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "gui/toolkit/content/QuiContentWindow.h"
#include "gui/toolkit/content/QuiNamedAttachments.h"
#include <cstdint>

class CQuiActivity;

// The window a control bag loads into: a window object that never gets a native window,
// raises no window events and answers Show with 0. Its content is an activity of its own;
// its named attachments (the form reader's "dom@" object among them) are kept with a
// reference each. Made with count 1.
class CQuiPhonyWindow final : public CLQRefCountImpl<CQuiPhonyWindow, CLQObjectImpl<IQuiWindow>>,
                              public QuiContentWindow
{
public:
    CQuiPhonyWindow();
    CQuiPhonyWindow(const CQuiPhonyWindow&) = delete;
    CQuiPhonyWindow& operator=(const CQuiPhonyWindow&) = delete;

    // IQXVObject
    IQXVObject* GetAttachment(const char* name) override;
    void SetAttachment(const char* name, IQXVObject* object) override;

    // IQuiBase: the activity's answers.
    void AddEventHandler(IQuiControlEvent* handler, uintptr_t context, int8_t priority, bool always) override;
    void RemoveEventHandler(IQuiControlEvent* handler) override;
    void RaiseEvent(IBDPropBag* parameters) override;
    IQXVGui* GetGui() override;
    IGPWindow* GetGPWindow() override { return nullptr; }
    int32_t GetID() override;
    void SetID(int32_t id) override;
    const char* GetName() override;
    void SetName(const char* name) override;
    void GetValue(IBDValue*) override {}
    void SetValue(IBDValue*) override {}
    void SetDefaultContent() override {}
    IQXVObject* ReservedD() override { return nullptr; }
    IBDPropBag* GetUserBag(bool create) override;
    IQXVObject* FindWidgetAt(const CGPPoint* point, uintptr_t a, uintptr_t b) override;
    IQuiControl* FindControlAt(const CGPPoint* point, uintptr_t word) override;
    IQuiControl* FindControlByPath(const char* path, bool numeric) override;
    IQuiControl* FindControl(const char* name, const char* path, bool includeSelf) override;
    IQuiControl* FindControlById(int32_t id, uint32_t flag) override;
    bool TestWidget(uint32_t) override { return false; }
    IQuiControl* GetParent() override { return nullptr; }
    IQXVObject* GetWindow() override { return this; }

    // IGPWindowObject: a phony window answers no query.
    const char* QueryText(const char*) override { return nullptr; }
    IGPPopupper* QueryPopupper(const char*) override { return nullptr; }
    bool IsKindOf(const char*) override { return false; }
    // QuiContentWindow: no window events, no native window.
    void OnBeforeSizeChange(const CGPRect&, const CGPRect&) override {}
    void OnAfterSizeChange(const CGPRect&, const CGPRect&, bool) override {}
    void MinimizeWindow() override {}
    void RestoreWindow() override {}

    // Never shows.
    int32_t Show() { return 0; }
    CQuiActivity* GetActivity() const { return m_activity.Get(); }

private:
    friend class CLQRefCountImpl<CQuiPhonyWindow, CLQObjectImpl<IQuiWindow>>;
    ~CQuiPhonyWindow();

    CLQRefCount m_count{1};
    RefPtr<CQuiActivity> m_activity;
    QuiNamedAttachments m_attachments;
};
