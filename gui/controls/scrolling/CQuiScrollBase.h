#pragma once

#include <cstdint>

#include "QUI/IQuiScrollBase.h"
#include "common/object/RefPtr.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class IGPScroller;

// The outer base of the scroll parts: the bodies of IQuiScrollBase over the kind's hooks,
// which link a scroller on the part's own axis, and the kind's own table of calls by name.
class CQuiScrollBase : public CQuiControlX
{
public:
    // The scroller of a "scroller" control, null for any other control: a wrong control
    // never reaches the scroller links.
    static IGPScroller* ScrollerOfControl(IQuiControl* control);

    void SetScroller(IQuiControl* control) { LinkScroller(ScrollerOfControl(control), true); }
    void RemoveScroller(IQuiControl* control) { LinkScroller(ScrollerOfControl(control), false); }
    void AddScrollerOf(IQuiControl* control);
    virtual bool IsProportional() = 0;
    virtual void SetProportional(bool proportional) = 0;

    // The kind's table, then the shared control table.
    int SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra) override;
    int CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                         uintptr_t extra) override;

protected:
    // The kind's table is held from creation; a kind without calls of its own passes null.
    CQuiScrollBase(const char* kind, void (*registerMethods)(IQuiConfiger*),
                   void (*registerProperties)(IQuiConfiger*));
    ~CQuiScrollBase() override = default;

    // Links (or unlinks) the scroller on the part's axis; nothing for null.
    virtual void LinkScroller(IGPScroller* scroller, bool link) = 0;

private:
    RefPtr<IQuiConfiger> m_kindTable;
    void (*m_registerMethods)(IQuiConfiger*);
    void (*m_registerProperties)(IQuiConfiger*);
};

// The inner object of a scroll part; Interface derives from IQuiScrollBase.
template <typename Interface> class CQuiScrollBaseInner : public CQuiControlXInner<Interface>
{
public:
    explicit CQuiScrollBaseInner(CQuiScrollBase* outer) : CQuiControlXInner<Interface>(outer), m_base(outer)
    {
    }

    void SetScroller(IQuiControl* scroller) override { m_base->SetScroller(scroller); }
    void RemoveScroller(IQuiControl* scroller) override { m_base->RemoveScroller(scroller); }
    bool IsProportional() override { return m_base->IsProportional(); }
    void SetProportional(bool proportional) override { m_base->SetProportional(proportional); }
    void AddScrollerOf(IQuiControl* control) override { m_base->AddScrollerOf(control); }

protected:
    ~CQuiScrollBaseInner() = default;

private:
    CQuiScrollBase* m_base;
};
