/*
 * Supplies the common behaviour of graph objects: text, identity, stored fields, hit testing,
 * handle drawing and resizing. Text arrives as a plain copy and becomes a texter when something
 * needs one; a state bit tells an own texter from a shared one. Hit codes combine a kind with a
 * sub-code, and the codes answered by the hit tests are what the tracking and resizing functions
 * branch on. Plotter and root are asked of the parent, while being selected or current is read
 * through the list entry and the parent's selection.
 */
#include "gui/graph/editor/IGPGraphObjectImpl.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "GP/IGPGraphEditor.h"
#include "GP/IGPGraphSelection.h"
#include "GP/IGPGraphTracker.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPRectList.h"
#include "common/text/CLQString.h"
#include "common/text/LQText.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/graph/editor/CGraphTexter.h"
#include "gui/graph/editor/GraphCoordinates.h"
#include "gui/graph/editor/GraphHandles.h"
#include "gui/graph/editor/GraphListEntry.h"
#include "gui/layouts/behaviours/CMouserTrackInfo.h"

namespace {

// The kind name of every object of the editor's own.
constexpr char kImplKindName[] = "IGPGraphObjectImpl";

// The due text of an empty text, which needs no copy of its own.
char kNoDueText[] = "";

} // namespace

IGPGraphObjectImpl::IGPGraphObjectImpl() = default;

IGPGraphObjectImpl::~IGPGraphObjectImpl()
{
    // The due text is a raw heap copy that no smart pointer frees, so it has to be dropped
    // explicitly.
    DropText();
    m_properties = nullptr;
    m_listEntry = nullptr;
    m_parent = nullptr;
}

bool IGPGraphObjectImpl::IsKindOf(const char* kind)
{
    // GraphObjectImplOf asks with the name itself, which every child list add and removal
    // does: the same text needs no comparison.
    return kind == kImplKindName || StrEqualNoCase(kind, kImplKindName) ||
           StrEqualNoCase(kind, "IGPGraphObject");
}

void IGPGraphObjectImpl::DrawTracking(IGPGraphTracker* tracker, IGPSurface* surface, int32_t hit,
                                      CMouserTrackInfo* record)
{
    if (tracker == nullptr || record == nullptr)
        return;
    switch (GraphHitKind(hit)) {
    case GraphHitKind(kGraphHitCreate):
        DrawCreateFeedback(tracker, surface, record);
        break;
    case GraphHitKind(kGraphHitHandle): {
        CGPRect rect;
        GetBounds(&rect);
        // The bounds move by the seat's origin before the resize, because lastPoint is applied to
        // the shifted rectangle. With left 10 and an origin of 100 the left side is 110; dragging
        // handle 8 to x = 95 then makes it 95.
        rect.Offset(record->seatOrigin.x, record->seatOrigin.y);
        ResizeRect(hit, record->lastPoint, rect);
        tracker->DrawSizeFrame(surface, &rect);
        break;
    }
    case GraphHitKind(kGraphHitPoint):
        DrawPointFeedback(tracker, surface, GraphHitSubCode(hit), record);
        break;
    case GraphHitKind(kGraphHitBand):
        DrawMoveFeedback(tracker, surface, record);
        break;
    default:
        break;
    }
}

bool IGPGraphObjectImpl::HitTest(IGPSurface* context, const CGPPoint* point)
{
    if (point == nullptr)
        return false;
    CGPRect bounds;
    GetBounds(&bounds);
    // The bounds are the cheap first test, and a point outside them never reaches GetRegion.
    if (!bounds.PtInRect(point->x, point->y, CGPRect::Edges::Exclusive))
        return false;
    if (context == nullptr)
        return true;
    CGPRectList region;
    // An object that gives no region counts as filling its bounds, so the bounds test above
    // already decided.
    return !GetRegion(context, nullptr, &region) || region.PtInList(point->x, point->y);
}

bool IGPGraphObjectImpl::IntersectsRect(IGPSurface* context, const CGPRect* rect)
{
    if (rect == nullptr)
        return false;
    CGPRect bounds;
    GetBounds(&bounds);
    if (!bounds.Overlaps(*rect))
        return false;
    // Without a surface no region can be asked for, and overlapping bounds are enough.
    if (context == nullptr)
        return true;
    CGPRectList region;
    return !GetRegion(context, nullptr, &region) || region.Overlaps(*rect);
}

void IGPGraphObjectImpl::GetBoundsFor(IGPSurface*, CGPRect* rect)
{
    GetBounds(rect);
}

void IGPGraphObjectImpl::EnsureText()
{
    // A waiting text must become the texter first, or the new empty one would take its place.
    MakeDueText();
    if (m_text)
        return;
    m_text = RefPtr<CGraphTexter>::Adopt(new (std::nothrow) CGraphTexter);
    SetStateBit(kStateSharedText, false);
}

void IGPGraphObjectImpl::SetText(const char* text)
{
    // A shared texter is let go, not written to, so the other objects that use it keep their text.
    if ((m_state & kStateSharedText) != 0)
        DropText();
    // A first text is only stored. If a second comes before anything has read the first,
    // EnsureText below turns the first into a texter and the second is then handed to it.
    if (!m_text && !m_textDue) {
        // Kept for the texter to come; out of memory for the copy, the texter is made now.
        const size_t length = text != nullptr ? std::strlen(text) : 0;
        // Null and empty texts borrow the static buffer, so a null copy can only mean that malloc
        // failed. "abc" takes 4 bytes with its terminator.
        char* copy =
            text == nullptr || length == 0 ? kNoDueText : static_cast<char*>(std::malloc(length + 1));
        if (copy != nullptr) {
            if (copy != kNoDueText)
                std::memcpy(copy, text, length + 1);
            // Null is kept apart from empty here, so that AppendText later receives exactly what
            // the caller passed.
            m_dueText = text != nullptr ? copy : nullptr;
            m_textDue = true;
            return;
        }
    }
    EnsureText();
    if (m_text)
        m_text->AppendText(text, 0);
}

void IGPGraphObjectImpl::MakeDueText()
{
    if (!m_textDue)
        return;
    m_text = RefPtr<CGraphTexter>::Adopt(new (std::nothrow) CGraphTexter);
    SetStateBit(kStateSharedText, false);
    if (m_text)
        m_text->AppendText(m_dueText, 0);
    // This frees the buffer, so it must come after AppendText has read it.
    ForgetDueText();
}

void IGPGraphObjectImpl::ForgetDueText()
{
    // The static empty buffer did not come from malloc and must not be freed; a null pointer is
    // harmless to free.
    if (m_dueText != kNoDueText)
        std::free(m_dueText);
    m_dueText = nullptr;
    m_textDue = false;
}

void IGPGraphObjectImpl::SetSharedText(CGraphTexter* texter)
{
    // Handing back the texter already held changes nothing; in particular, an own texter is not
    // turned into a shared one.
    if (texter == nullptr || texter == m_text.Get())
        return;
    // An own text goes with its last reference: another object may share it already.
    ForgetDueText();
    m_text = RefPtr<CGraphTexter>(texter);
    SetStateBit(kStateSharedText, true);
}

void IGPGraphObjectImpl::SetEditing(bool editing, IGPGraphEditor* editor)
{
    // GetOwnText answers null for a shared texter, so editing never attaches an editor to text
    // that belongs to another object.
    CGraphTexter* own = GetOwnText();
    if (own == nullptr)
        return;
    if (editing) {
        own->SetEditor(editor);
        return;
    }
    own->SetEditor(nullptr);
    // An object that is not a text holder gives up a texter left empty when editing ends, and
    // returns to having no text at all.
    if (!IsTextHolder() && own->IsEmpty())
        DropText();
}

IGPGraphPlotter* IGPGraphObjectImpl::GetPlotter()
{
    // The question climbs from parent to parent until a class that overrides this answers it; an
    // object outside any layer gets null.
    return m_parent != nullptr ? m_parent->GetPlotter() : nullptr;
}

IGPGraphRoot* IGPGraphObjectImpl::GetGraphRoot()
{
    return m_parent != nullptr ? m_parent->GetGraphRoot() : nullptr;
}

const char* IGPGraphObjectImpl::GetText(CLQString* text)
{
    if (text == nullptr)
        return "";
    // Reading also turns a waiting text into a texter, so even this getter may allocate.
    MakeDueText();
    text->Empty();
    if (m_text)
        m_text->GetTextOf(*text);
    return text->GetText();
}

IBDPropBag* IGPGraphObjectImpl::GetPropertyBag()
{
    // Made on first request. If memory runs out the answer is null, and the next call tries again.
    if (!m_properties)
        m_properties = RefPtr<IBDPropBag>::Adopt(new (std::nothrow) CLQBDPropBag(CaseFold::Off, 1));
    return m_properties.Get();
}

void IGPGraphObjectImpl::SetPropertyBag(IBDPropBag* bag)
{
    // A null bag drops the present one, and the next GetPropertyBag starts an empty one.
    m_properties = RefPtr<IBDPropBag>(bag);
}

bool IGPGraphObjectImpl::SetHidden(bool hidden)
{
    // The answer tells whether the flag really changed, so setting the same value twice answers
    // true at most once.
    if (IsHidden() == hidden)
        return false;
    SetOption(kOptionHidden, hidden);
    return true;
}

bool IGPGraphObjectImpl::GetRegion(IGPSurface*, CGPPoint*, CGPRectList*)
{
    // No region by default: HitTest and IntersectsRect then fall back on the bounds. A class with
    // another shape overrides this, fills the list and answers true.
    return false;
}

// note [handle hit test]: with R the rectangle given, normalized, and s the handle size:
//   1. a point on the object (HitTest) answers the centre handle when the object is current
//      and the point lies in the centre box, else the body; the centre box is asked for
//      whether or not the object shows a centre handle;
//   2. an object that is not selected, or a point outside R grown by s, answers nothing;
//   3. the eight handles around R, in the order 1 to 8, answer their number;
//   4. else the centre handle (current object, point in the centre box) or the band.
// Every answer but nothing writes the object to out.
int32_t IGPGraphObjectImpl::HitTestHandles(IGPSurface* context, const CGPRect* rect, const CGPPoint* point,
                                           uintptr_t, IGPGraphObject** out)
{
    if (rect == nullptr || point == nullptr)
        return kGraphHitNothing;
    CGPRect bounds(rect);
    bounds.Normalize();
    const int32_t size = m_handleSize;
    // Asked only for a point near the object: a graph's hit test passes over most objects.
    const auto centreOrBody = [&](int32_t otherwise) {
        const bool inCentre =
            GraphCenterHandleBox(bounds, size).PtInRect(point->x, point->y, CGPRect::Edges::Exclusive);
        return inCentre && IsCurrentInParent() ? kGraphHitCenter : otherwise;
    };
    if (HitTest(context, point)) {
        if (out != nullptr)
            *out = this;
        return centreOrBody(kGraphHitBody);
    }
    CGPRect grip(bounds);
    grip.InflateXY(size, size);
    // Handles exist around selected objects only, and this test must pass before out is written,
    // since an answer of nothing leaves out untouched.
    if (!grip.PtInRect(point->x, point->y, CGPRect::Edges::Exclusive) || !IsSelectedInParent())
        return kGraphHitNothing;
    if (out != nullptr)
        *out = this;
    // For bounds (10, 10, 50, 50) and size 6 the grip is (4, 4, 56, 56). Point (7, 7) lies in
    // handle 1, (4, 4, 10, 10). Point (20, 8) misses handle 1 and handle 2, which spans x 27 to
    // 33, and ends as the band.
    for (int handle = 1; handle <= kGraphHandleCount; ++handle) {
        if (GraphHandleRect(bounds, size, handle).PtInRect(point->x, point->y, CGPRect::Edges::Exclusive))
            return kGraphHitHandle + handle;
    }
    return centreOrBody(kGraphHitBand);
}

int32_t IGPGraphObjectImpl::HitTestPoints(const CGPPoint* points, int32_t count, const CGPPoint* point,
                                          uintptr_t, IGPGraphObject** out)
{
    if (points == nullptr || point == nullptr)
        return kGraphHitNothing;
    // Where point boxes overlap, the lowest index wins. With size 6 the point (20, 20) has the box
    // (17, 17, 23, 23). Unlike HitTestHandles, this does not ask whether the object is selected.
    for (int32_t index = 0; index < count; ++index) {
        if (GraphPointHandleBox(points[index], m_handleSize)
                .PtInRect(point->x, point->y, CGPRect::Edges::Exclusive)) {
            if (out != nullptr)
                *out = this;
            return kGraphHitPoint + index;
        }
    }
    return kGraphHitNothing;
}

void IGPGraphObjectImpl::SetSweepBits(int bits)
{
    // Bits that do not fit the sweep mask are cut off, and the other state bits keep their values.
    m_state =
        static_cast<uint16_t>((m_state & ~kStateSweepMask) | ((bits << kStateSweepShift) & kStateSweepMask));
}

void IGPGraphObjectImpl::SetCorner(const CGPPoint& point, bool first, CGPRect& rect)
{
    // The rectangle is not normalized, so left may end up greater than right while a corner is
    // being dragged.
    if (first) {
        rect.left = point.x;
        rect.top = point.y;
    } else {
        rect.right = point.x;
        rect.bottom = point.y;
    }
}

void IGPGraphObjectImpl::TrackRectOf(int32_t hit, const CGPRect& bounds, const CGPPoint& point, CGPRect& rect)
{
    switch (GraphHitKind(hit)) {
    case GraphHitKind(kGraphHitHandle):
        // A handle drag replaces whatever rect held, whereas a move, below, adds to it.
        rect = bounds;
        ResizeRect(hit, point, rect);
        break;
    case GraphHitKind(kGraphHitBody):
    case GraphHitKind(kGraphHitBand): {
        CGPRect normalized(bounds);
        normalized.Normalize();
        // The caller's rect grows, so calls for several objects collect one frame around them all.
        // A rect of (0, 0, 20, 20) and bounds of (50, 40, 30, 10), normalized to (30, 10, 50, 40),
        // give (0, 0, 50, 40). The point plays no part.
        rect.Union(normalized);
        break;
    }
    default:
        break;
    }
}

// note [resize rule]: the rectangle is normalized, the sides that the handle names move to
// the point (corners both coordinates, edge centres one), and it is normalized again, so a
// handle dragged past the opposite side turns the rectangle over. Other codes change nothing.
void IGPGraphObjectImpl::ResizeRect(int32_t hit, const CGPPoint& point, CGPRect& rect)
{
    if (GraphHitKind(hit) != GraphHitKind(kGraphHitHandle))
        return;
    rect.Normalize();
    switch (GraphHitSubCode(hit)) {
    case 1:
        rect.left = point.x;
        rect.top = point.y;
        break;
    case 2:
        rect.top = point.y;
        break;
    case 3:
        rect.right = point.x;
        rect.top = point.y;
        break;
    case 4:
        rect.right = point.x;
        break;
    case 5:
        rect.right = point.x;
        rect.bottom = point.y;
        break;
    case 6:
        rect.bottom = point.y;
        break;
    case 7:
        rect.left = point.x;
        rect.bottom = point.y;
        break;
    case 8:
        rect.left = point.x;
        break;
    default:
        break;
    }
    // Handle 4 of (10, 10, 50, 50) dragged to x = 5 leaves (10, 10, 5, 50), which this turns into
    // (5, 10, 10, 50).
    rect.Normalize();
}

void IGPGraphObjectImpl::DrawHandles(IGPGraphTracker* tracker, IGPSurface* surface, const CGPPoint* origin)
{
    if (tracker == nullptr)
        return;
    CGPRect bounds;
    GetBounds(&bounds);
    if (origin != nullptr)
        bounds.Offset(origin->x, origin->y);
    const int32_t size = m_handleSize;
    CGPRect grip(bounds);
    grip.InflateXY(size, size);
    CGPRectList band(grip);
    // What remains is the frame between the bounds and the bounds grown by the handle size, the
    // same zone in which HitTestHandles looks for handles and band.
    band.Subtract(bounds);
    // Drawn before the handles, which lie within the band and would otherwise be painted over.
    tracker->DrawHandleBand(surface, &band, (size + 1) / 2);
    const bool current = IsCurrentInParent();
    for (int handle = 1; handle <= kGraphHandleCount; ++handle) {
        const CGPRect box = GraphHandleRect(bounds, size, handle);
        tracker->DrawHandle(surface, &box, current ? 1 : 0);
    }
    if (current && HasCenterHandle()) {
        const CGPRect box = GraphCenterHandleBox(bounds, size);
        tracker->DrawCenterMark(surface, MidPoint(bounds.left, bounds.right),
                                MidPoint(bounds.top, bounds.bottom), &box);
    }
}

void IGPGraphObjectImpl::DrawPointHandleAt(const CGPPoint& point, IGPGraphTracker* tracker,
                                           IGPSurface* surface, const CGPPoint* origin)
{
    if (tracker == nullptr)
        return;
    // The same box that HitTestPoints tests, so what is drawn matches what can be hit, apart from
    // the shift by origin.
    CGPRect box = GraphPointHandleBox(point, m_handleSize);
    if (origin != nullptr)
        box.Offset(origin->x, origin->y);
    tracker->DrawPointHandle(surface, &box, IsCurrentInParent() ? 1 : 0);
}

const char* IGPGraphObjectImpl::GetId()
{
    EnsureId();
    return m_id;
}

void IGPGraphObjectImpl::EnsureId() const
{
    // The identifier is made on first need, so an object whose stored fields are loaded before
    // anyone asks never generates one.
    if (!m_idDue)
        return;
    MakeGraphObjectId(m_id);
    m_idDue = false;
}

void IGPGraphObjectImpl::GetStoredFields(uint8_t* fields) const
{
    // The identifier may still be due, and its bytes are copied below. The buffer must hold 28
    // bytes: handle size, layer number, two state bytes with the low one first, 22 identifier
    // characters, a zero, and the options at index 27.
    EnsureId();
    fields[0] = static_cast<uint8_t>(m_handleSize);
    fields[1] = static_cast<uint8_t>(m_layerNumber);
    fields[2] = static_cast<uint8_t>(m_state & 0xff);
    fields[3] = static_cast<uint8_t>(m_state >> 8);
    std::memcpy(fields + 4, m_id, kGraphObjectIdLength);
    fields[4 + kGraphObjectIdLength] = 0;
    fields[5 + kGraphObjectIdLength] = m_options;
}

void IGPGraphObjectImpl::SetStoredFields(const uint8_t* fields)
{
    // Read back as signed bytes, so a layer number of -1, stored as 255, returns as -1.
    m_handleSize = static_cast<int8_t>(fields[0]);
    m_layerNumber = static_cast<int8_t>(fields[1]);
    m_state = static_cast<uint16_t>(fields[2] | (fields[3] << 8));
    std::memcpy(m_id, fields + 4, kGraphObjectIdLength);
    m_id[kGraphObjectIdLength] = '\0';
    // Without this the next GetId would replace the loaded identifier with a new one.
    m_idDue = false;
    m_options = fields[5 + kGraphObjectIdLength];
}

bool IGPGraphObjectImpl::IsOwnTextKnownEmpty() const
{
    if ((m_state & kStateSharedText) != 0)
        return true;
    // Answered from the waiting copy, without making a texter. An existing own texter counts as
    // not known to be empty, even if it holds no characters.
    if (m_textDue)
        return m_dueText == nullptr || m_dueText[0] == '\0';
    return !m_text;
}

CGraphTexter* IGPGraphObjectImpl::GetOwnText()
{
    MakeDueText();
    return (m_state & kStateSharedText) != 0 ? nullptr : m_text.Get();
}

void IGPGraphObjectImpl::SetOption(uint8_t bit, bool set)
{
    m_options = set ? static_cast<uint8_t>(m_options | bit) : static_cast<uint8_t>(m_options & ~bit);
}

void IGPGraphObjectImpl::SetStateBit(uint16_t bit, bool set)
{
    m_state = set ? static_cast<uint16_t>(m_state | bit) : static_cast<uint16_t>(m_state & ~bit);
}

void IGPGraphObjectImpl::DropText()
{
    ForgetDueText();
    // Gives up this object's reference only; a texter that others still hold lives on.
    m_text = nullptr;
    SetStateBit(kStateSharedText, false);
}

IGPGraphObjectImpl* GraphObjectImplOf(IGPGraphObject* object)
{
    // Every graph object of the editor answers this kind; the interface alone gives no
    // place for the list link and the parent.
    if (object == nullptr || !object->IsKindOf(kImplKindName))
        return nullptr;
    // The cast is unchecked, so a class may answer this kind name only if it derives from
    // IGPGraphObjectImpl.
    return static_cast<IGPGraphObjectImpl*>(object);
}

bool IGPGraphObjectImpl::IsCurrentInParent()
{
    // An object that is not linked into a list, or has no parent, cannot be current, so the
    // selection is not asked.
    if (m_listEntry == nullptr || m_parent == nullptr)
        return false;
    IGPGraphSelection* selection = m_parent->GetSelection();
    return selection != nullptr && selection->GetCurrent() == this;
}

bool IGPGraphObjectImpl::IsSelectedInParent() const
{
    // The selection entry hangs on the list entry while the object is selected, so no search
    // through the selection is needed.
    return m_listEntry != nullptr && m_listEntry->selection != nullptr;
}

bool IsCurrentGraphObject(IGPGraphObject* object)
{
    // For callers that hold just the interface: null, or an object of another kind, answers false.
    IGPGraphObjectImpl* impl = GraphObjectImplOf(object);
    return impl != nullptr && impl->IsCurrentInParent();
}

bool IsSelectedGraphObject(IGPGraphObject* object)
{
    IGPGraphObjectImpl* impl = GraphObjectImplOf(object);
    return impl != nullptr && impl->IsSelectedInParent();
}
