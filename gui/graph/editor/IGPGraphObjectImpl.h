#pragma once

#include <cstdint>

#include "GP/IGPGraphObject.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "gui/graph/editor/GraphListEntry.h"
#include "gui/graph/editor/GraphObjectId.h"

class CGraphTexter;

// The base of every graph object: handle geometry and hit codes, the option and state
// bits, the identifier, the text and the property bag. Starts with one reference, its
// creator's. Derived objects keep their own geometry and answer GetBounds.
class IGPGraphObjectImpl : public CLQRefCountImpl<IGPGraphObjectImpl, CLQObjectImpl<IGPGraphObject>>
{
public:
    static constexpr int8_t kDefaultHandleSize = 7;

    static constexpr uint8_t kOptionHidden = 0x01;
    static constexpr uint8_t kOptionSelectable = 0x02;
    static constexpr uint8_t kOptionCenterHandle = 0x04;
    static constexpr uint8_t kOptionTextHolder = 0x08;
    static constexpr uint8_t kDefaultOptions = kOptionSelectable | kOptionCenterHandle;

    static constexpr uint16_t kStateDeleted = 0x0001;
    static constexpr uint16_t kStatePlaced = 0x0002;
    static constexpr uint16_t kStateSharedText = 0x0008;
    static constexpr uint16_t kStateSweepShift = 4;
    static constexpr uint16_t kStateSweepMask = 0x0070;

    IGPGraphObjectImpl(const IGPGraphObjectImpl&) = delete;
    IGPGraphObjectImpl& operator=(const IGPGraphObjectImpl&) = delete;

    // "IGPGraphObjectImpl" and "IGPGraphObject".
    bool IsKindOf(const char* kind) override;

    void DrawTracking(IGPGraphTracker* tracker, IGPSurface* surface, int32_t hit,
                      CMouserTrackInfo* record) override;
    bool HitTest(IGPSurface* context, const CGPPoint* point) override;
    bool IntersectsRect(IGPSurface* context, const CGPRect* rect) override;
    void GetBoundsFor(IGPSurface* context, CGPRect* rect) override;
    bool ReservedQuery1() override { return false; }
    bool IsTextHolder() override { return (m_options & kOptionTextHolder) != 0; }
    void SetTextHolder(bool holder) override { SetOption(kOptionTextHolder, holder); }
    void EnsureText() override;
    void SetText(const char* text) override;
    void SetSharedText(CGraphTexter* texter) override;
    void SetEditing(bool editing, IGPGraphEditor* editor) override;
    bool UsesLayerLists(uint32_t) override { return false; }
    IQXVObject* ReservedObject1() override { return nullptr; }
    IQXVObject* ReservedObject2() override { return nullptr; }
    void ReservedCall1(uintptr_t, uintptr_t) override {}
    IGPGraphPlotter* GetPlotter() override;
    IGPGraphRoot* GetGraphRoot() override;
    IGPGraphObject* GetParent() override { return m_parent; }
    IQXVObject* ReservedObject3() override { return nullptr; }
    IGPGraphSublist* GetChildren() override { return nullptr; }
    IQXVObject* ReservedObject4() override { return nullptr; }
    IQXVObject* ReservedObject5() override { return nullptr; }
    IGPGraphSelection* GetSelection() override { return nullptr; }
    const char* GetText(CLQString* text) override;
    const char* GetId() override;
    IBDPropBag* GetPropertyBag() override;
    bool IsSelectable() override { return (m_options & kOptionSelectable) != 0; }
    void SetSelectable(bool selectable) override { SetOption(kOptionSelectable, selectable); }
    bool HasCenterHandle() override { return (m_options & kOptionCenterHandle) != 0; }
    void SetCenterHandle(bool has) override { SetOption(kOptionCenterHandle, has); }
    int8_t GetLayerNumber() override { return m_layerNumber; }
    void SetLayerNumber(int8_t layer) override { m_layerNumber = layer; }
    uint8_t GetSlotNumber() override { return 0; }
    // Objects of this kind have no slot.
    void SetSlotNumber(uint8_t) override {}
    bool IsHidden() override { return (m_options & kOptionHidden) != 0; }
    bool SetHidden(bool hidden) override;
    bool GetState() override { return true; }
    // Objects of this kind have no state of their own.
    void SetState(bool) override {}
    bool IsDeleted() override { return (m_state & kStateDeleted) != 0; }
    void SetDeleted(bool deleted) override { SetStateBit(kStateDeleted, deleted); }

    // The operations every graph object adds, after the virtual destructor.
    virtual void ReservedCall3(uintptr_t, uintptr_t, uintptr_t) {}
    // False: the object is its bounds. Shapes fill region and answer true.
    virtual bool GetRegion(IGPSurface* context, CGPPoint* reserved, CGPRectList* region);
    // See note [handle hit test] in the .cpp.
    virtual int32_t HitTestHandles(IGPSurface* context, const CGPRect* rect, const CGPPoint* point,
                                   uintptr_t reserved, IGPGraphObject** out);
    virtual int32_t HitTestPoints(const CGPPoint* points, int32_t count, const CGPPoint* point,
                                  uintptr_t reserved, IGPGraphObject** out);
    virtual void DrawCreateFeedback(IGPGraphTracker*, IGPSurface*, CMouserTrackInfo*) {}
    virtual void DrawMoveFeedback(IGPGraphTracker*, IGPSurface*, CMouserTrackInfo*) {}
    virtual void DrawPointFeedback(IGPGraphTracker*, IGPSurface*, int32_t, CMouserTrackInfo*) {}

    bool IsPlaced() const { return (m_state & kStatePlaced) != 0; }
    void SetPlaced(bool placed) { SetStateBit(kStatePlaced, placed); }
    int GetSweepBits() const { return (m_state & kStateSweepMask) >> kStateSweepShift; }
    void SetSweepBits(int bits);
    int8_t GetHandleSize() const { return m_handleSize; }
    void SetHandleSize(int8_t size) { m_handleSize = size; }
    uint8_t GetOptions() const { return m_options; }
    uint16_t GetStateBits() const { return m_state; }

    // first sets left and top to the point, else right and bottom.
    static void SetCorner(const CGPPoint& point, bool first, CGPRect& rect);
    // The GetTrackRect rule over the given bounds.
    void TrackRectOf(int32_t hit, const CGPRect& bounds, const CGPPoint& point, CGPRect& rect);
    // See note [resize rule] in the .cpp.
    static void ResizeRect(int32_t hit, const CGPPoint& point, CGPRect& rect);
    // The handle band, the eight handles and the centre mark of the bounds.
    void DrawHandles(IGPGraphTracker* tracker, IGPSurface* surface, const CGPPoint* origin);
    void DrawPointHandleAt(const CGPPoint& point, IGPGraphTracker* tracker, IGPSurface* surface,
                           const CGPPoint* origin);
    // Null when the object has no text or shares another object's.
    CGraphTexter* GetOwnText();
    // True when GetOwnText would answer null or an empty texter, known without making one.
    bool IsOwnTextKnownEmpty() const;
    // The bag when one was made, else null; GetPropertyBag makes one.
    IBDPropBag* PeekPropertyBag() const { return m_properties.Get(); }
    // Holds the bag with a reference of its own; null drops the bag.
    void SetPropertyBag(IBDPropBag* bag);

    // The stored form of the fixed fields: handle size, layer number, state bits (little-endian),
    // the identifier, its terminator and the option bits.
    static constexpr uint32_t kStoredFieldsSize = 28;
    void GetStoredFields(uint8_t* fields) const;
    // The identifier keeps its terminator whatever the stored one says.
    void SetStoredFields(const uint8_t* fields);

    // IsCurrentGraphObject and IsSelectedGraphObject of this object.
    bool IsCurrentInParent();
    bool IsSelectedInParent() const;

    // Kept by the child list that holds the object (null while in none).
    CGraphListEntry* GetListEntry() const { return m_listEntry; }
    void SetListEntry(CGraphListEntry* entry) { m_listEntry = entry; }
    // The entry a child list links the object with: an object is a member of one list at a
    // time, so its entry lives in it instead of on the heap. Unlinked while in no list.
    CGraphListEntry* GetMemberEntry() { return &m_memberEntry; }
    // The layer that holds the object; set by whoever puts it into the layer.
    void SetParent(IGPGraphObject* parent) { m_parent = parent; }

protected:
    IGPGraphObjectImpl();
    virtual ~IGPGraphObjectImpl();

private:
    friend CLQRefCountImpl;

    void SetOption(uint8_t bit, bool set);
    void SetStateBit(uint16_t bit, bool set);
    void DropText();
    // Makes the own texter from the text SetText left due, if any; see m_dueText.
    void MakeDueText();
    void ForgetDueText();
    // Makes the identifier when none was made or stored yet; see m_idDue.
    void EnsureId() const;

    CGraphListEntry* m_listEntry = nullptr; // &m_memberEntry while a child list holds the object
    // Linked and holding the object's reference for the child list that holds it.
    CGraphListEntry m_memberEntry;
    CLQRefCount m_count{1};
    int8_t m_handleSize = kDefaultHandleSize; // side of a handle and width of the band, pixels
    int8_t m_layerNumber = 0;
    uint16_t m_state = 0;
    // While m_idDue is set the identifier is not made yet: it is made when first asked for,
    // since an object read from a file takes the stored one at once. Mutable: made by const
    // readers too.
    mutable char m_id[kGraphObjectIdLength + 1] = {};
    mutable bool m_idDue = true;
    uint8_t m_options = kDefaultOptions;
    RefPtr<IBDPropBag> m_properties;    // made on first request
    IGPGraphObject* m_parent = nullptr; // not counted: the layer outlives its children's link
    RefPtr<CGraphTexter> m_text;        // own, or shared when kStateSharedText is set
    // While m_textDue is set there is no texter yet: SetText on an object without one keeps
    // the text, and the own texter is made from it when it is first asked for (to draw,
    // edit, read or write), since most objects loaded from a file never are. Owned (malloc)
    // unless it is the shared empty text; null for a null text.
    char* m_dueText = nullptr;
    bool m_textDue = false;
};

// The object behind the interface, when it is one of the editor's own; null otherwise.
IGPGraphObjectImpl* GraphObjectImplOf(IGPGraphObject* object);
// The current object of its parent layer's selection (false for null or an object in no list).
bool IsCurrentGraphObject(IGPGraphObject* object);
// Its list entry has a selection entry.
bool IsSelectedGraphObject(IGPGraphObject* object);
