#pragma once

#include <cstdint>

#include "QXV/IQXVObjectIterator.h"
#include "common/object/RefPtr.h"
#include "gui/toolkit/content/CQuiPopupperInternal.h"

class CLQMenu;
class IGPWidgetImpl;

// The overflow popup of a toolbar: a menu in a background in a border, filled with copies
// of the tools the toolbar cut off each time a popup is made, and emptied when it closes.
// Anchored without a reference at the toolbar's overflow button, below it: the toolbar's
// control keeps this popupper and both go together. Count 0 at construction.
class CQuiPopupperToolbar : public CQuiPopupperInternal
{
public:
    // toolbar: not counted; a CLQToolbar whose overflow button anchors the popup (any
    // other widget leaves the anchor unset).
    CQuiPopupperToolbar(bool sashMode, IGPWidgetImpl* toolbar);
    ~CQuiPopupperToolbar() override;

    // As the base, then the menu's rows go and the menu and its ancestors are measured anew.
    void OnPopupperClosed(IGPPopupper* closed) override;

    // The menu that OnPrepare fills (counted; the previous one released); the body made
    // by the constructor stays.
    void SetMenuWidget(IGPWidgetImpl* menu);
    IGPWidgetImpl* GetMenuWidget() const { return m_menu.Get(); }
    IGPWidgetImpl* GetToolbar() const { return m_toolbar; }

protected:
    // Copies each tool the item iterator yields into the menu, in order.
    void OnPrepare() override;
    // The tools to copy (the caller destroys the iterator); the toolbar's overflow tools.
    virtual IQXVObjectIterator* NewItemIterator();

private:
    IGPWidgetImpl* m_toolbar; // not counted
    RefPtr<IGPWidgetImpl> m_menu;
};
