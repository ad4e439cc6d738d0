#pragma once

#include <cstdint>

#include "QUI/IQuiBuddy.h"
#include "common/object/RefPtr.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLQWidgetBuddy;

// The outer base of the buddy kinds: the bodies of IQuiBuddy over the kind's buddy widget
// and the "qbuddy@" table. Every body does nothing (null, 0) without a buddy widget.
class CQuiBuddy : public CQuiControlX
{
public:
    CQuiBuddy();

    // The kind's buddy widget: the control's widget here; a kind whose buddy stands inside
    // its widget answers that one.
    virtual CLQWidgetBuddy* GetBuddyWidget();

    IGPLayouterBuddy* GetLayouter();
    void SetLayouter(IGPLayouterBuddy* layouter);
    IQuiControl* GetControl();
    // The buddy widget wraps the control's widget; null unwraps.
    void SetControlBody(IQuiControl* control);
    uint32_t GetOptions();
    void SetOptions(int8_t left, int8_t top, int8_t right, int8_t bottom);

    // "qbuddy@", then the shared table.
    int SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra) override;
    int CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                         uintptr_t extra) override;

protected:
    ~CQuiBuddy() override;

private:
    RefPtr<IQuiConfiger> m_table;
};

// The inner object of a buddy kind; Interface derives from IQuiBuddy.
template <typename Interface> class CQuiBuddyInner : public CQuiControlXInner<Interface>
{
public:
    explicit CQuiBuddyInner(CQuiBuddy* outer) : CQuiControlXInner<Interface>(outer), m_buddy(outer) {}

    IGPLayouterBuddy* GetLayouter() override { return m_buddy->GetLayouter(); }
    void SetLayouter(IGPLayouterBuddy* layouter) override { m_buddy->SetLayouter(layouter); }
    IQuiControl* GetControl() override { return m_buddy->GetControl(); }
    void SetControl(IQuiControl* control) override { m_buddy->SetControlBody(control); }
    uint32_t GetOptions() override { return m_buddy->GetOptions(); }
    void SetOptions(int8_t left, int8_t top, int8_t right, int8_t bottom) override
    {
        m_buddy->SetOptions(left, top, right, bottom);
    }

protected:
    ~CQuiBuddyInner() = default;

private:
    CQuiBuddy* m_buddy;
};
