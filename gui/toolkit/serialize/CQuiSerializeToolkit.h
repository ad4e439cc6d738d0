#pragma once

#include "CO/ForwardCO.h"
#include "common/runtime/CLQSerializeGuiObject.h"

class IQXVGui;

// The toolkit's side of the GUI serializer: controls are made by kind name through the
// toolkit object, widgets are written as their public controls, and a child read from a
// stream joins its parent's widget tree. Borrows the toolkit object; lives for one load or
// save.
class CQuiSerializeToolkit final : public CLQSerializeGuiToolkit
{
public:
    explicit CQuiSerializeToolkit(IQXVGui* gui) : m_gui(gui) {}

    // CreateControlByKind with an empty control name and no argument list.
    IQXVObject* CreateControl(const char* kind) override;
    // The widget's own control; a widget without one has none (no CQuiAny is made).
    IQXVObject* GetPublicControl(IQXVObject* child) override;
    // The seat takes the child control's widget, then the seat keys.
    bool PlaceInSeat(IQXVObject* seat, IQXVObject* child, IBDPropBag* seatKeys) override;
    // IQuiControl::AddChild(child, false) on the parent control, then the child's seat
    // takes the seat keys (IGPWidgetSeatBase::LoadSavedKeys).
    bool PlaceUnder(IQXVObject* parent, IQXVObject* child, IBDPropBag* seatKeys) override;

private:
    IQXVGui* m_gui; // not owned
};

// What IQXVGui::LoadGuiObject and SaveGuiObject do: a GUI serializer over this toolkit and
// a single-serializer cluster, both for the one call; the stream stays the caller's.
IQXVObject* LoadGuiTree(IQXVGui* gui, ICOByteStream* stream, IQXVObject* target);
bool SaveGuiTree(IQXVGui* gui, IQXVObject* object, ICOByteStream* stream);
