#pragma once

#include <cstdint>
#include <string>

#include "QUI/IQuiControl.h"
#include "QUI/IQuiControlEvent.h"
#include "common/object/RefPtr.h"

class IGPWidgetSeat;
class IQXVGui;

// A page of the page area: a header shown in the header flip and a body shown in the body
// flip, for the tree entry it shows. The base does nothing on Show and Hide; the form page
// loads and saves there. Owned by the page area; user-interface thread only.
class CPanelBase : public IQuiControlEvent
{
public:
    CPanelBase() = default;
    virtual ~CPanelBase();
    CPanelBase(const CPanelBase&) = delete;
    CPanelBase& operator=(const CPanelBase&) = delete;

    // The width mode of the header's seat: fill up to the preferred size.
    virtual uint8_t GetHeaderWidthMode();
    // Writes the header's horizontal alignment: the end.
    virtual void GetHeaderAlign(uint8_t* alignment);
    virtual void Show();
    virtual void OnPageClick(int32_t id, IBDPropBag* data);
    virtual void OnToolChosen(IQXVGui* gui, int32_t toolIndex);
    virtual void Hide();

    // Hides the page for the entry shown before (when one was), keeps the node, shows it.
    // The same node again changes nothing.
    void SetItem(IGPWidgetSeat* node);
    IGPWidgetSeat* GetItem() const { return m_node; }
    // The id of the current entry, or of its parent entry; "" when there is none.
    std::string GetItemId(bool parent) const;

    // Borrowed; null when the page has none.
    IQuiControl* GetHeader() const { return m_header.Get(); }
    IQuiControl* GetBody() const { return m_body.Get(); }

protected:
    RefPtr<IQuiControl> m_header;
    RefPtr<IQuiControl> m_body;

private:
    IGPWidgetSeat* m_node = nullptr; // not owned; a node of the folder tree
};
