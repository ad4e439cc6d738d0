#pragma once

#include <map>
#include <string>
#include <vector>

#include "CO/ForwardCO.h"
#include "common/object/RefPtr.h"
#include "common/runtime/CLQSerializeGuiObject.h"

class IQXVGui;

// The toolkit's side of the GUI serializer: controls are made by kind name through the
// toolkit object, widgets are written as their public controls, and a child read from a
// stream joins its parent's widget tree. Borrows the toolkit object; lives for one load or
// save.
//
// note [follow keys]
// An axis of size mode 14 or 15 refers to another seat. A saved seat names that seat by
// where it stands in the saved tree: "arrange.h.follow" and "arrange.v.follow" hold the
// indices, joined by dots, of the children to take from the saved root down to it, each
// object's children counted as the writer walks them (a seat as itself, anything else as its
// public control; one without a control is not written and not counted), the empty text
// naming the root itself. Mode 15's comparison is the seat's own key. The reader places the
// whole tree first, then takes the same walk in the tree it built and gives each axis the
// seat it finds there. An axis that refers to anything outside the saved tree is saved
// without the key and comes back in its mode without a seat, as an axis that refers to no
// seat, or to its own, does.
class CQuiSerializeToolkit final : public CLQSerializeGuiToolkit
{
public:
    // root: the object a save writes (not counted), null for a load.
    explicit CQuiSerializeToolkit(IQXVGui* gui, IQXVObject* root = nullptr) : m_gui(gui), m_root(root) {}

    // CreateControlByKind with an empty control name and no argument list.
    IQXVObject* CreateControl(const char* kind) override;
    // The widget's own control; a widget without one has none (no CQuiAny is made).
    IQXVObject* GetPublicControl(IQXVObject* child) override;
    // The seat takes the child control's widget, then the seat keys.
    bool PlaceInSeat(IQXVObject* seat, IQXVObject* child, IBDPropBag* seatKeys) override;
    // IQuiControl::AddChild(child, false) on the parent control, then the child's seat
    // takes the seat keys (IGPWidgetSeatBase::LoadSavedKeys).
    bool PlaceUnder(IQXVObject* parent, IQXVObject* child, IBDPropBag* seatKeys) override;
    // The follow keys of the seat's axes that refer to a seat of the saved tree.
    void AddSeatKeys(IQXVObject* seat, IBDPropBag* keys) override;
    // Gives the axes read with follow keys the seats the keys name under the root the load
    // filled (see note [follow keys]).
    void ResolveFollows(IQXVObject* root);

private:
    struct Follow
    {
        RefPtr<IQXVObject> seat;
        bool horizontal;
        std::string path;
    };

    // Keeps the seat's follow keys for ResolveFollows.
    void NoteFollows(IQXVObject* seat, IBDPropBag* seatKeys);
    // The object the writer writes for a child: a seat as itself, anything else as its public
    // control; null when it writes none.
    IQXVObject* Written(IQXVObject* child);
    // The written child of the index under the node; null when there is none.
    IQXVObject* WrittenChild(IQXVObject* node, int32_t wanted);
    // The path of every seat of the saved tree, made on first need.
    void MapSeatPaths(IQXVObject* node, const std::string& path);

    IQXVGui* m_gui;     // not owned
    IQXVObject* m_root; // not counted; the object a save writes
    bool m_mapped = false;
    std::map<IQXVObject*, std::string> m_seatPaths;
    std::vector<Follow> m_follows;
};

// What IQXVGui::LoadGuiObject and SaveGuiObject do: a GUI serializer over this toolkit and
// a single-serializer cluster, both for the one call; the stream stays the caller's.
IQXVObject* LoadGuiTree(IQXVGui* gui, ICOByteStream* stream, IQXVObject* target);
bool SaveGuiTree(IQXVGui* gui, IQXVObject* object, ICOByteStream* stream);
