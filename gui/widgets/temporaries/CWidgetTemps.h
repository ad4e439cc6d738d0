#pragma once

#include <memory>

#include "GP/ForwardGP.h"

class IQXVObject;
class CWidgetTempParents;
class CWidgetTempFocusers;
class CWidgetTempMousers;
class CWidgetTempNameSpaces;

// What a window would hold for a tree that has none: the former owners of detached
// widgets, the parked focusers, the mousers' slots and the parked name tables. Each list
// is made on first use.
class CWidgetTemps
{
public:
    CWidgetTemps();
    ~CWidgetTemps();

    CWidgetTemps(const CWidgetTemps&) = delete;
    CWidgetTemps& operator=(const CWidgetTemps&) = delete;

    // Records a detached widget's former owner (the first record stays).
    void RememberParent(IGPWidgetImpl* widget, IQXVObject* formerOwner);
    // The recorded former owner; null when there is none or no list.
    IQXVObject* GetParentOf(const IGPWidgetImpl* widget) const;
    // For a widget that goes away: its own former-owner entry, every entry naming it as the
    // former owner, its place in every parked name table, and the entries kept under it.
    void ForgetWidget(IGPWidgetImpl* widget);
    // The former-owner list, made or freed on request (the mouse behaviour while it drags).
    CWidgetTempParents* MakeParents();
    void FreeParents();

    // The lists, made on first use; null when memory runs out.
    CWidgetTempFocusers* GetFocusers();
    CWidgetTempMousers* GetMousers();
    CWidgetTempNameSpaces* GetNameSpaces();
    // The same without making them.
    CWidgetTempParents* PeekParents() const { return m_parents.get(); }
    CWidgetTempFocusers* PeekFocusers() const { return m_focusers.get(); }
    CWidgetTempMousers* PeekMousers() const { return m_mousers.get(); }
    CWidgetTempNameSpaces* PeekNameSpaces() const { return m_nameSpaces.get(); }

    // A tree's top widget received the newcomer: the focuser and the name tables kept
    // under the newcomer move to the top.
    void OnAttachedAtTop(IGPWidgetImpl* newcomer, IGPWidget2* top);
    // The focuser and the name tables kept under the widget are dropped.
    void OnDetached(IGPWidgetImpl* widget);

private:
    std::unique_ptr<CWidgetTempParents> m_parents;
    std::unique_ptr<CWidgetTempFocusers> m_focusers;
    std::unique_ptr<CWidgetTempMousers> m_mousers;
    std::unique_ptr<CWidgetTempNameSpaces> m_nameSpaces;
};
