/*
 * Keeps a seat's own settings and passes their changes on to the seated widget, the owner and the
 * registry. Small settings are packed into bit fields, while the size records are made on first
 * need and readers do without them by answering defaults. The setters that tell the widget store
 * the new value first, so a widget that asks back during the notice reads the new state. Marks and
 * requests then bring the owner to arrange again. The destructor and ClearChild take the seat out
 * of the registry parts that list it.
 */
#include "gui/widgets/seats/IGPWidgetSeatBase.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <new>
#include <vector>

#include "BD/IBDPropBag.h"
#include "GP/IGPWidgetEventer.h"
#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/GPCoord.h"
#include "common/object/MakeRef.h"
#include "common/text/LQText.h"
#include "common/values/CLQBDPropBag.h"
#include "common/values/CLQBitField.h"
#include "gui/widgets/arrange/CSeatArrangeInfo.h"
#include "gui/widgets/arrange/CSeatsArrangeSetting.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/external/CLQExternalSeat.h"
#include "gui/widgets/iterators/CLQOneIterator.h"
#include "gui/widgets/registry/CGPAlertManager.h"
#include "gui/widgets/registry/CGPEmergerManager.h"
#include "gui/widgets/registry/CWidgetObjectTotes.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/registry/CWidgetSeatRelation.h"
#include "gui/widgets/registry/CWidgetSeatTie.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatPathImpl.h"
#include "gui/widgets/state/CLQStateFiller.h"
#include "gui/widgets/state/WidgetStateFill.h"

// note [seat settings]
// Each axis of a seat reads its size mode and value, its alignment and its tag either
// from the seat's own axis record or, while the axis' shared bit says so, from the owner's
// shared setting (CSeatsArrangeSetting); a seat without records answers the defaults (mode
// 8, value 0, minimum 0, maximum 2147483647, alignment 1). A new seat takes its alignment
// from the owner (both alignment-shared bits set); setting a mode, an alignment or a tag
// on an axis clears that axis' shared bit. The display state reads 2 (hidden) while either
// scale byte is 0, whatever is stored. Products with a per-ten-thousand value are formed
// in 64 bits and stick at the ends of the 32-bit range.

namespace {

// The seated external seat, null for any other widget. Every seat asks in every pass: the
// kind answers the common case without a cast (the external seat is a final class).
CLQExternalSeat* ExternalSeatOf(IGPWidgetImpl* widget)
{
    return widget != nullptr && widget->IsTypeOf(kKindExternalSeat) ? dynamic_cast<CLQExternalSeat*>(widget)
                                                                    : nullptr;
}

// Two- and three-state fields: values with bit 7 set count as 0, larger ones as the top.
uint8_t ClampState(uint8_t value, uint8_t top)
{
    // With top 2, the value 1 stays 1, 5 becomes 2 and 0xFF becomes 0.
    return (value & 0x80) != 0 ? 0 : std::min(value, top);
}

// May be null; the callers here test for it, so a seat can be made, used and destroyed without a
// registry.
CWidgetRegistry* Registry()
{
    return GetWidgetRegistry();
}

// The part when it holds anything; a seat's end asks every seat-keyed part, and most stay
// empty.
template <typename Part> Part* Holding(Part* part)
{
    return part != nullptr && !part->IsEmpty() ? part : nullptr;
}

CWidgetSeatRelation* Relations(bool create)
{
    CWidgetRegistry* registry = Registry();
    return registry != nullptr ? registry->GetSeatRelation(create) : nullptr;
}

// Whether any seat is related to an object.
bool AnySeatRelated()
{
    CWidgetRegistry* registry = Registry();
    return registry != nullptr && Holding(registry->PeekSeatRelation()) != nullptr;
}

// The related seats whose relation shares the layer (flag 4) and that the walk has not met
// (without a walk: every one but the seat itself).
std::vector<RefPtr<IGPWidgetSeatBase>> SeatsSharingLayer(IGPWidgetSeatBase* seat, IGPWidgetSeatPath* walk)
{
    // The seats are gathered with references before any of them is told, since telling one may
    // change the relations while an iterator still runs over them.
    std::vector<RefPtr<IGPWidgetSeatBase>> sharing;
    CWidgetSeatRelation* relations = Relations(false);
    IQXVObjectIterator* related = relations != nullptr ? relations->NewIterator(seat) : nullptr;
    if (related == nullptr)
        return sharing;
    for (related->First(0); !related->IsEnd(0); related->Next()) {
        auto* object = static_cast<IQXVObject*>(static_cast<IQXVObjectRef*>(related->GetCurrent()));
        const bool walked = walk != nullptr ? walk->Contains(object) : object == seat;
        // The kind is tested before the downcast, as a seat may also be related to objects that
        // are not seats.
        if ((related->GetCurrentValue() & 4) != 0 && object->IsTypeOf(kSeatKind) && !walked)
            sharing.emplace_back(static_cast<IGPWidgetSeatBase*>(object));
    }
    // The iterator belongs to this function and has to be ended by hand; the early return above
    // has none to end.
    related->Destroy();
    return sharing;
}

const char* const kSizeChanged = "sizechanged";
const char* const kUnsizeChanged = "unsizechanged";

// Only a count: no other memory is ordered by it.
std::atomic<int32_t> g_liveSeats{0};

} // namespace

// Clones count too: both constructors add one and the destructor takes one off.
int32_t IGPWidgetSeatBase::GetLiveCount()
{
    return g_liveSeats.load(std::memory_order_relaxed);
}

IGPWidgetSeatBase::IGPWidgetSeatBase(uint32_t count) : m_count(count)
{
    g_liveSeats.fetch_add(1, std::memory_order_relaxed);
}

IGPWidgetSeatBase::IGPWidgetSeatBase(IGPWidgetSeatBase& source)
    : m_count(1), m_flags(source.m_flags), m_axisOptions(source.m_axisOptions)
{
    g_liveSeats.fetch_add(1, std::memory_order_relaxed);
    std::copy_n(source.m_cross, 2, m_cross);
    std::copy_n(source.m_gaps, 2, m_gaps);
    std::copy_n(source.m_scales, 2, m_scales);
    // The copied records name the new seat as their owner, not the source. Without memory for them
    // the clone goes on with the default sizes.
    if (source.m_arrangeInfo != nullptr)
        m_arrangeInfo.reset(new (std::nothrow) CSeatArrangeInfo(*source.m_arrangeInfo, this));
}

IGPWidgetSeatBase::~IGPWidgetSeatBase()
{
    g_liveSeats.fetch_sub(1, std::memory_order_relaxed);
    m_arrangeInfo.reset();
    // Each part that holds anything is asked to drop this seat, since an entry left behind would
    // name a seat that no longer exists.
    if (CWidgetRegistry* registry = Registry()) {
        if (CWidgetSeatRelation* relations = Holding(registry->PeekSeatRelation()))
            relations->RemoveSeat(this);
        if (CWidgetObjectTotes* totes = Holding(registry->PeekSeatObjectTotes()))
            totes->Remove(this);
        if (CGPAlertManager* alerts = Holding(registry->PeekAlertManager()))
            alerts->Remove(this);
        // A seat released without its child cleared takes its tie too: the tie does not
        // keep the seat, and its tie seat names the seat's layout.
        if (CWidgetSeatTie* ties = Holding(registry->PeekSeatTies()))
            ties->Remove(this);
        // Emergers listed under the seat go with it rather than wait for a seat made at the
        // same address.
        if (CGPEmergerManager* emergers = Holding(registry->PeekEmergerManager()))
            emergers->RemoveSeat(this);
        // Asked first so that a seat's end costs no further call while no seat is marked as
        // scrolled.
        if (registry->HasScrolledSeats())
            registry->MarkSeatScrolled(this, false);
    }
}

void IGPWidgetSeatBase::MarkScrolled(bool scrolled)
{
    // The mark is kept in the registry and not in the seat: without a registry it is dropped, and
    // IsScrolled answers false.
    if (CWidgetRegistry* registry = Registry())
        registry->MarkSeatScrolled(this, scrolled);
}

bool IGPWidgetSeatBase::IsScrolled() const
{
    const CWidgetRegistry* registry = Registry();
    return registry != nullptr && registry->IsSeatScrolled(this);
}

// Two names, matched without regard to case, add the eventer in extra to the seated widget or take
// it away. An unknown name, a missing widget or an extra that is no eventer does nothing and still
// answers kCallDone, so the caller cannot tell these cases apart.
int IGPWidgetSeatBase::Call(const char* name, IBDValueList*, IBDValue*, IQXVObject* extra, uintptr_t)
{
    IGPWidgetImpl* widget = GetWidget();
    auto* eventer = dynamic_cast<IGPWidgetEventer*>(extra);
    if (widget == nullptr || eventer == nullptr || name == nullptr)
        return kCallDone;
    if (StrEqualNoCase(name, kSizeChanged))
        widget->AddEventer(eventer, 2, false);
    else if (StrEqualNoCase(name, kUnsizeChanged))
        widget->RemoveEventer(eventer);
    return kCallDone;
}

IQXVObject* IGPWidgetSeatBase::GetAttachment(const char* name)
{
    return m_attachments && name != nullptr ? m_attachments->GetObject(name) : nullptr;
}

void IGPWidgetSeatBase::SetAttachment(const char* name, IQXVObject* object)
{
    if (name == nullptr)
        return;
    // Made on the first store, as a seat without attachments needs no bag. Names in it differ by
    // case, unlike those Call takes. If the bag cannot be made, the object is not kept.
    if (!m_attachments)
        m_attachments = MakeRef<CLQBDPropBag>(CaseFold::Off);
    if (m_attachments)
        m_attachments->SetObject(name, object);
}

// A seat without a widget still gets an iterator, made over null; the result itself is null only
// when memory runs out.
IQXVObjectIterator* IGPWidgetSeatBase::CreateChildIterator()
{
    return new (std::nothrow) CLQWidgetOneIterator(GetWidget());
}

void IGPWidgetSeatBase::SetHorzMode(uint8_t mode, int32_t value)
{
    // The shared bit is cleared first: SetAxisMode tells the widget and asks the owner to refresh,
    // and GetArrangeType, if read during either, must already look at the seat's own record.
    PutOption(kSeatModeSharedH, false, false);
    SetAxisMode(0, mode, value, nullptr, 0);
}

void IGPWidgetSeatBase::SetVertMode(uint8_t mode, int32_t value)
{
    PutOption(kSeatModeSharedH, true, false);
    SetAxisMode(1, mode, value, nullptr, 0);
}

// Does what SetHorzMode and SetVertMode do but for the owner's refresh, which would ask for
// another arrangement from within the running one. The axis mark is still set and the widget still
// told.
void IGPWidgetSeatBase::SetModeInPass(uint8_t axis, uint8_t mode, int32_t value)
{
    PutOption(kSeatModeSharedH, axis != 0, false);
    (void)PutAxisMode(axis, mode, value, nullptr, 0);
}

void IGPWidgetSeatBase::SetMinSize(bool horizontal, int32_t value)
{
    SetBound(horizontal, value, false);
}

void IGPWidgetSeatBase::SetMaxSize(bool horizontal, int32_t value)
{
    SetBound(horizontal, value, true);
}

void IGPWidgetSeatBase::SetBound(bool horizontal, int32_t value, bool maximum)
{
    const uint8_t axis = horizontal ? 0 : 1;
    SeatAxisRecord* record = EnsureAxisRecord(axis);
    if (record == nullptr)
        return;
    int32_t& bound = maximum ? record->maximum : record->minimum;
    // The old value is kept for the notice, and storing an equal bound tells nobody. The two
    // bounds are not checked against each other here; ClampToBounds settles a minimum above the
    // maximum.
    const int32_t previous = std::exchange(bound, value);
    IGPWidgetImpl* widget = GetWidget();
    if (previous == value || widget == nullptr)
        return;
    if (maximum)
        widget->OnSeatMaxChanged(axis, previous, value);
    else
        widget->OnSeatMinChanged(axis, previous, value);
}

uint8_t IGPWidgetSeatBase::GetAlign(bool horizontal)
{
    if (IsDirectionSpacer()) {
        IGPWidget2* owner = GetOwner();
        const uint8_t direction = owner != nullptr ? owner->GetDirection() : 6;
        if (direction != (horizontal ? 0 : 1))
            return 1;
    }
    if (IsAlignShared(horizontal)) {
        CSeatsArrangeSetting* setting = GetSharedSetting();
        return setting != nullptr ? setting->GetSpan(horizontal) : GetDefaultAlign();
    }
    return GetOwnAlign(horizontal);
}

void IGPWidgetSeatBase::SetAlign(bool horizontal, uint8_t code)
{
    // PutOption wants true for vertical, hence the negation. With the bit cleared, GetAlign reads
    // the code stored below instead of the owner's shared one.
    PutOption(kSeatAlignSharedH, !horizontal, false);
    if (SeatAxisRecord* record = EnsureAxisRecord(horizontal ? 0 : 1))
        record->flags = CLQBitField::Set(record->flags, kAxisAlignCode, code);
}

void IGPWidgetSeatBase::SetCrossBytes(uint8_t horizontal, uint8_t vertical)
{
    m_cross[0] = horizontal;
    m_cross[1] = vertical;
}

// Answers the stored byte as it is, with the flags that say how to read it; GetGap is the one that
// applies them. Either pointer may be null.
uint8_t IGPWidgetSeatBase::GetGapSetting(bool horizontal, bool* percent, bool* negative)
{
    if (percent != nullptr)
        *percent = TestFlagByte(horizontal ? kSeatGapPercentH : kSeatGapPercentV);
    if (negative != nullptr)
        *negative = TestFlagByte(horizontal ? kSeatGapNegativeH : kSeatGapNegativeV);
    return m_gaps[horizontal ? 0 : 1];
}

void IGPWidgetSeatBase::SetGapSetting(uint8_t axis, bool percent, bool negative, uint8_t gap)
{
    // The axis is 0 for horizontal here, while GetGapSetting takes true for horizontal, so a value
    // must not be passed from one to the other unchanged.
    const bool vertical = axis != 0;
    PutFlagByte(vertical ? kSeatGapPercentV : kSeatGapPercentH, percent);
    PutFlagByte(vertical ? kSeatGapNegativeV : kSeatGapNegativeH, negative);
    m_gaps[vertical ? 1 : 0] = gap;
}

uint8_t IGPWidgetSeatBase::GetDisplay()
{
    if (m_scales[0] == 0 || m_scales[1] == 0)
        return kDisplayHidden;
    return static_cast<uint8_t>(CLQBitField::Get(m_flags, kSeatDisplay));
}

void IGPWidgetSeatBase::SetDisplay(uint8_t display)
{
    display = ClampState(display, kDisplayHidden);
    // Compared with the stored field and not with GetDisplay. A zero scale makes GetDisplay answer
    // 2, so storing 2 over 0 would look like no change and be lost once the scale is no longer
    // zero.
    const auto previous = static_cast<uint8_t>(CLQBitField::Get(m_flags, kSeatDisplay));
    if (display == previous)
        return;
    SetFlagField(kSeatDisplay, display);
    // The reference keeps the widget alive from the notice to the request, since OnStateChanged
    // may lead to its being unseated.
    if (RefPtr<IGPWidgetImpl> widget = GetWidget()) {
        // The code 8 stands for the display state; SetMark tells its change with 1 and TellLayer
        // with 2.
        widget->OnStateChanged(8, previous, display);
        widget->RequestArrange();
    }
}

uint8_t IGPWidgetSeatBase::GetLayer()
{
    return static_cast<uint8_t>(CLQBitField::Get(m_flags, kSeatLayer));
}

void IGPWidgetSeatBase::SetLayer(uint8_t layer, bool tell, IGPWidgetSeatPath* path, uint8_t argument)
{
    ShareLayer(ClampState(layer, kLayerSelected), tell, path, argument);
}

void IGPWidgetSeatBase::ShareLayer(uint8_t layer, bool tell, IGPWidgetSeatPath* path, uint8_t argument)
{
    const uint8_t previous = GetLayer();
    if (layer == previous)
        return;
    // Stored before any sharing, so that a related seat leading back here finds the layer already
    // set and stops at the test above.
    SetFlagField(kSeatLayer, layer);
    // Most programs relate no seats: a change that no walk brought then has nothing to share.
    if (path == nullptr && !AnySeatRelated())
        TellLayer(previous, layer, tell, argument);
    else
        ShareWithRelated(previous, layer, tell, path, argument);
}

// Related seats change and tell before this seat tells its own change. When A and B share both
// ways, A starts the path with itself and sets B; B adds itself, finds A already on the path and
// tells its change; then A tells.
void IGPWidgetSeatBase::ShareWithRelated(uint8_t previous, uint8_t layer, bool tell, IGPWidgetSeatPath* path,
                                         uint8_t argument)
{
    // The walk's path keeps each seat once, so seats related both ways stop each other. A
    // walk that starts here makes its path only when some seat shares the layer.
    RefPtr<IGPWidgetSeatPath> walk = path;
    if (walk)
        walk->Add(this);
    std::vector<RefPtr<IGPWidgetSeatBase>> sharing = SeatsSharingLayer(this, walk.Get());
    if (!walk && !sharing.empty()) {
        // If the path cannot be made, the sharing is given up: the related seats keep their layer
        // and only this seat's change is told.
        walk = MakeRef<IGPWidgetSeatPathImpl>();
        if (walk)
            walk->Add(this);
        else
            sharing.clear();
    }
    // Related seats send their own request, with argument 0, even when this seat was changed with
    // tell false.
    for (const RefPtr<IGPWidgetSeatBase>& seat : sharing)
        seat->SetLayer(layer, true, walk.Get(), 0);
    // The walk and the sharing seats are held until the change is told.
    TellLayer(previous, layer, tell, argument);
}

void IGPWidgetSeatBase::TellLayer(uint8_t previous, uint8_t layer, bool tell, uint8_t argument)
{
    if (tell) {
        // A seat without a widget sends the request as well, with null as its widget. It goes up
        // before the widget hears of the change.
        CWidgetRequest request(GetWidget(), nullptr, argument);
        request.value = layer;
        BubbleRequest(kRequestLayer, &request);
        request.Finish();
    }
    // The widget is fetched again here, since a handler of the request may have cleared or
    // replaced the child.
    if (RefPtr<IGPWidgetImpl> widget = GetWidget())
        widget->OnStateChanged(2, previous, layer);
}

uint8_t IGPWidgetSeatBase::GetMark()
{
    return static_cast<uint8_t>(CLQBitField::Get(m_flags, kSeatMark));
}

void IGPWidgetSeatBase::SetMark(uint8_t mark)
{
    // Only an upper bound, unlike ClampState: 200 becomes 3 here, where ClampState would make it
    // 0.
    mark = std::min<uint8_t>(mark, 3);
    const uint8_t previous = GetMark();
    if (mark == previous)
        return;
    SetFlagField(kSeatMark, mark);
    if (RefPtr<IGPWidgetImpl> widget = GetWidget())
        widget->OnStateChanged(1, previous, mark);
}

uint8_t IGPWidgetSeatBase::GetStateOverride()
{
    return static_cast<uint8_t>(CLQBitField::Get(m_flags, kSeatStateOverride));
}

void IGPWidgetSeatBase::SetStateOverride(uint8_t value)
{
    // 0 leaves the enabled state alone, 1 forces it on and 2 takes the inherited one. The value is
    // only stored here; FillStateForSeat and NotifyParent apply it.
    SetFlagField(kSeatStateOverride, ClampState(value, 2));
}

uint8_t IGPWidgetSeatBase::GetPassMode()
{
    return static_cast<uint8_t>(CLQBitField::Get(m_flags, kSeatPassMode));
}

void IGPWidgetSeatBase::SetPassMode(uint8_t mode)
{
    SetFlagField(kSeatPassMode, ClampState(mode, 3));
}

bool IGPWidgetSeatBase::GetKeepsOrigin(bool horizontal)
{
    return TestFlagByte(horizontal ? kSeatKeepsOriginH : kSeatKeepsOriginV);
}

void IGPWidgetSeatBase::SetKeepsOrigin(bool horizontal, bool keep)
{
    PutFlagByte(horizontal ? kSeatKeepsOriginH : kSeatKeepsOriginV, keep);
}

// The rectangle comes back as given, or as a default one for null; GetRectInWindow and
// GetRectInRoot pass their call on to this method.
void IGPWidgetSeatBase::GetRectByRequest(const CGPRect* rect, CGPRect* out)
{
    if (out != nullptr)
        *out = rect != nullptr ? *rect : CGPRect();
}

void IGPWidgetSeatBase::GetRectInWindow(const CGPRect* rect, CGPRect* out)
{
    GetRectByRequest(rect, out);
}

void IGPWidgetSeatBase::GetRectInRoot(const CGPRect* rect, CGPRect* out)
{
    GetRectByRequest(rect, out);
}

uint32_t IGPWidgetSeatBase::GetWidgetId()
{
    IGPWidgetImpl* widget = GetWidget();
    return widget != nullptr ? widget->GetId() : 0;
}

void IGPWidgetSeatBase::AddTote(IQXVObject* object)
{
    CWidgetRegistry* registry = Registry();
    CWidgetObjectTotes* totes = registry != nullptr ? registry->GetSeatObjectTotes() : nullptr;
    // A null object is turned away before the tote is asked for, so that it does not cause an
    // empty bag to be made.
    IBDPropBag* bag = totes != nullptr && object != nullptr ? totes->GetTote(this, true) : nullptr;
    if (bag == nullptr)
        return;
    // Keyed by the object's address, so each object is carried once.
    char key[2 * sizeof(uintptr_t) + 1] = {};
    // With 8-byte addresses the buffer has 17 bytes for at most 16 hex digits. to_chars writes no
    // terminator, so the zeroed last byte ends the string: 0x1A2B becomes "1a2b".
    std::to_chars(key, key + sizeof(key) - 1, reinterpret_cast<uintptr_t>(object), 16);
    bag->SetObject(key, object);
}

void IGPWidgetSeatBase::SetFoldOpen(bool open)
{
    if (open == IsFoldOpen())
        return;
    SetFlagBit(kSeatFoldOpen, open);
    MarkDirty(true);
    // The marks above cover this seat alone; the owner is told too, as opening or closing a fold
    // bears on its arrangement.
    MarkArrangementChanged(WidgetBaseOf(GetOwner()));
}

void IGPWidgetSeatBase::MarkDirty(bool mustRun)
{
    SetHorzMark(mustRun);
    SetVertMark(mustRun);
}

IQXVObject* IGPWidgetSeatBase::ApplyToSelf(IQXVObject* (*function)(IQXVObject*))
{
    return function != nullptr ? function(nullptr) : nullptr;
}

uint8_t IGPWidgetSeatBase::GetArrangeType(uint8_t axis)
{
    // The two stores name the axis in opposite ways: the shared setting takes true for horizontal,
    // the seat's own records take true for vertical. GetFixedValue follows the same pattern.
    if (IsModeShared(axis)) {
        CSeatsArrangeSetting* setting = GetSharedSetting();
        return setting != nullptr ? setting->GetMode(axis == 0) : kModeSize;
    }
    return m_arrangeInfo != nullptr ? m_arrangeInfo->GetMode(axis != 0) : kModeSize;
}

int32_t IGPWidgetSeatBase::GetMinSize(uint8_t axis)
{
    return m_arrangeInfo != nullptr ? m_arrangeInfo->GetMinimum(axis != 0) : 0;
}

int32_t IGPWidgetSeatBase::GetMaxSize(uint8_t axis)
{
    // The default is read from a fresh record and not written out again here, so the two cannot
    // drift apart.
    return m_arrangeInfo != nullptr ? m_arrangeInfo->GetMaximum(axis != 0) : SeatAxisRecord().maximum;
}

int32_t IGPWidgetSeatBase::GetArrangeSize(ArrangeContext*, uint8_t axis)
{
    return GetFixedValue(axis);
}

int32_t IGPWidgetSeatBase::GetFixedSize(bool clampFlag, uint8_t axis, bool tellWidget)
{
    int32_t value = GetFixedValue(axis);
    IGPWidgetImpl* widget = GetWidget();
    // The widget may alter the value before the bounds are applied, so the bounds have the last
    // word: with a maximum of 50, a widget that raises 40 to 80 still gets 50.
    if (tellWidget && widget != nullptr)
        widget->OnSeatClamp(&value, axis, clampFlag);
    return ClampToBounds(axis, value);
}

int32_t IGPWidgetSeatBase::GetFixedValue(uint8_t axis)
{
    if (IsModeShared(axis)) {
        CSeatsArrangeSetting* setting = GetSharedSetting();
        return setting != nullptr ? setting->GetValue(axis == 0) : 0;
    }
    return m_arrangeInfo != nullptr ? m_arrangeInfo->GetValue(axis != 0) : 0;
}

bool IGPWidgetSeatBase::IsShown(WidgetStateRecord* state)
{
    // Either the seat's own display or the one the pass brings along can hide it. A null state
    // leaves the seat's own to decide, and a seat without a widget counts as shown.
    if (GetDisplay() == kDisplayHidden || (state != nullptr && state->display == kDisplayHidden))
        return false;
    IGPWidgetImpl* widget = GetWidget();
    return widget == nullptr || widget->IsDisplayable();
}

bool IGPWidgetSeatBase::IsFoldMarker(uint32_t kind)
{
    IGPWidgetImpl* widget = GetWidget();
    return widget != nullptr && widget->TestWidget(kind);
}

int32_t IGPWidgetSeatBase::GetGap(bool vertical, int32_t total, bool negativeAllowed)
{
    const int axis = vertical ? 1 : 0;
    int32_t gap = m_gaps[axis];
    if (TestFlagByte(vertical ? kSeatGapPercentV : kSeatGapPercentH)) {
        // A total of -1 asks for the seat's own measured size. Without a widget it stays -1, and
        // the percentage below then comes to 0.
        if (total == -1 && GetWidget() != nullptr)
            total = GetMeasuredSize(nullptr, vertical);
        // Worked out in 64 bits and kept to 0..255, the range of a plain gap byte: 10 percent of
        // 300 is 30, and 10 percent of 3000 would be 300 and becomes 255.
        gap = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(total) * gap / 100, 0, 255));
    }
    // The sign is applied after the limit, so a negative gap reaches down to -255.
    if (negativeAllowed && TestFlagByte(vertical ? kSeatGapNegativeV : kSeatGapNegativeH))
        gap = -gap;
    return gap;
}

void IGPWidgetSeatBase::GetGaps(int32_t widthTotal, int32_t heightTotal, uint8_t* flags, int32_t* gaps)
{
    if (flags != nullptr)
        *flags =
            GetFlagByte() & (kSeatGapPercentH | kSeatGapPercentV | kSeatGapNegativeH | kSeatGapNegativeV);
    if (gaps != nullptr) {
        // The gaps come without a sign, as false is passed for it; a caller reads the sign from
        // the flags. Percentages are already worked out, so the percent flags must not be applied
        // a second time.
        gaps[0] = GetGap(false, widthTotal, false);
        gaps[1] = GetGap(true, heightTotal, false);
    }
}

void IGPWidgetSeatBase::GetRect(CGPRect* out, ArrangeContext*, IGPWidgetImpl*, uint32_t)
{
    if (out != nullptr)
        *out = CGPRect();
}

IGPWidgetSeatImpl* IGPWidgetSeatBase::GetTie()
{
    CWidgetRegistry* registry = Registry();
    CWidgetSeatTie* ties = registry != nullptr ? registry->GetSeatTies() : nullptr;
    return ties != nullptr ? ties->GetTie(this) : nullptr;
}

int32_t IGPWidgetSeatBase::GetMaxExtent(uint8_t axis)
{
    const int32_t maximum = GetMaxSize(axis);
    // In the fixed mode the seat cannot grow past its value: a value of 120 under a maximum of 500
    // gives 120, and under a maximum of 100 gives 100. In other modes the maximum alone counts.
    return GetArrangeType(axis) == kModeFixed ? std::min(maximum, GetFixedValue(axis)) : maximum;
}

int32_t IGPWidgetSeatBase::GetStoredSize(uint8_t axis)
{
    return m_arrangeInfo != nullptr ? m_arrangeInfo->GetCurrent(axis != 0) : 0;
}

int32_t IGPWidgetSeatBase::SetSize(uint8_t axis, int32_t value)
{
    CSeatArrangeInfo* info = EnsureArrangeInfo();
    // Without memory for the records the value comes back neither clamped nor stored; GrowSize
    // answers 0 in that case.
    return info != nullptr ? info->ClampCurrent(axis != 0, value) : value;
}

int32_t IGPWidgetSeatBase::GrowSize(uint8_t axis, int32_t amount)
{
    CSeatArrangeInfo* info = EnsureArrangeInfo();
    return info != nullptr ? info->Grow(axis != 0, amount) : 0;
}

void IGPWidgetSeatBase::GetChildCachedSize(int32_t* width, int32_t* height)
{
    // Local values let either pointer be null and give 0 by 0 for a seat without a widget.
    int32_t w = 0;
    int32_t h = 0;
    if (IGPWidgetImpl* widget = GetWidget())
        widget->GetCachedSize(&w, &h, false);
    if (width != nullptr)
        *width = w;
    if (height != nullptr)
        *height = h;
}

void IGPWidgetSeatBase::SetChildCachedSize(int32_t width, int32_t height, bool flag)
{
    RefPtr<IGPWidgetImpl> widget = GetWidget();
    if (!widget)
        return;
    widget->SetCachedSize(width, height, flag);
    // The owner's cached size may have been worked out from the child's old one, so a request to
    // drop it climbs from the owner. The reference taken above keeps the widget valid while the
    // request names it.
    if (IGPWidget2* owner = GetOwner()) {
        CWidgetRequest request(widget.Get(), nullptr, 1);
        owner->BubbleRequest(kRequestDropSizeCache, &request);
        request.Finish();
    }
}

bool IGPWidgetSeatBase::ExternalMatchesAxis(uint8_t axis)
{
    CLQExternalSeat* external = ExternalSeatOf(GetWidget());
    return external != nullptr && external->MatchesAxis(axis);
}

bool IGPWidgetSeatBase::HandOverToExternal(uint8_t axis, const CGPRect* rect, ArrangeContext* context)
{
    CLQExternalSeat* external = ExternalSeatOf(GetWidget());
    return external != nullptr && external->TakeContext(AsPlaced(), axis, rect, context);
}

IGPWidgetSeatImpl* IGPWidgetSeatBase::NewFixedSeat(bool vertical, int32_t size, uint32_t count)
{
    auto* seat = new (std::nothrow) IGPWidgetSeatImpl(GetOwner(), count);
    if (seat == nullptr)
        return nullptr;
    // The other axis is fixed at 1: a vertical seat of size 20 is 1 wide and 20 high. The new seat
    // names this seat's owner but is not placed in it here; that is left to the caller.
    seat->SetAxisMode(0, kModeFixed, vertical ? 1 : size, nullptr, 0);
    seat->SetAxisMode(1, kModeFixed, vertical ? size : 1, nullptr, 0);
    return seat;
}

void IGPWidgetSeatBase::NotifyParent(uint32_t code, WidgetStateRecord* state, void* detail, uintptr_t value)
{
    // Holds the questions still open, one bit each. What the seat and its widget answer is taken
    // off, and only the rest climbs to the owner. With a null state nothing can be filled in, so
    // the whole code goes up.
    uint32_t remaining = code;
    if (state != nullptr) {
        CLQStateFiller filler(this);
        FillWidgetStateMasked(&remaining, state, GetWidget(), 0, &filler);
        const uint8_t override = GetStateOverride();
        // The override counts only while the enabled state is still open. Its bit is then taken
        // off, or the owner would be asked and could write over the answer.
        if ((remaining & kFillEnabled) != 0 && override != 0) {
            state->enabled = override == 1 ? 1 : state->inheritedEnabled;
            remaining &= ~kFillEnabled;
        }
    }
    IGPWidget2* owner = GetOwner();
    if (remaining != 0 && owner != nullptr)
        owner->NotifyParent(remaining, state, detail, value);
}

void IGPWidgetSeatBase::OnStateChanged(uint32_t code, uint32_t previous, uint32_t flag)
{
    if (RefPtr<IGPWidgetImpl> widget = GetWidget())
        widget->OnStateChanged(code, previous, flag);
    else if (code == 8 && flag != 0) {
        // With no widget to pass the change on, the emerger manager is told directly, but only of
        // a display change (code 8) to a value other than 0.
        CWidgetRegistry* registry = Registry();
        if (CGPEmergerManager* emergers = registry != nullptr ? registry->GetEmergerManager() : nullptr)
            emergers->Notify(this, code, previous, flag);
    }
}

void IGPWidgetSeatBase::OnStateChangedQuiet(uint32_t oldValue, uint32_t newValue, int32_t* counter)
{
    if (RefPtr<IGPWidgetImpl> widget = GetWidget())
        widget->OnStateChangedQuiet(oldValue, newValue, counter);
}

CSeatsArrangeSetting* IGPWidgetSeatBase::GetSharedSetting()
{
    // The base has no shared setting. A reader that finds a shared bit set must therefore expect
    // null and answer a default.
    return nullptr;
}

bool IGPWidgetSeatBase::IsNotSubtree(IGPWidgetImpl*, uint8_t* flag)
{
    if (flag != nullptr)
        *flag = 1;
    return true;
}

void IGPWidgetSeatBase::ClearChild()
{
    // Only the relations and the tie go with the child. Totes, alerts and emergers listed under
    // the seat stay until the destructor takes them out.
    CWidgetRegistry* registry = Registry();
    if (registry == nullptr)
        return;
    if (CWidgetSeatRelation* relations = Holding(registry->PeekSeatRelation()))
        relations->RemoveSeat(this);
    if (CWidgetSeatTie* ties = Holding(registry->PeekSeatTies()))
        ties->Remove(this);
}

uint32_t IGPWidgetSeatBase::GetWindowEnableUp()
{
    return 0;
}

void IGPWidgetSeatBase::SetAxisMode(uint8_t axis, uint8_t mode, int32_t number, IQXVObject* object,
                                    uint8_t comparison)
{
    // The mark alone waits until something else arranges the owner; its request lays the
    // new size out now, as a new child does. It leaves the other axis' mark as it is.
    if (!PutAxisMode(axis, mode, number, object, comparison))
        return;
    // The reference keeps the owner alive through its own refresh.
    if (RefPtr<IGPWidget2> owner = GetOwner())
        owner->Refresh(true);
}

bool IGPWidgetSeatBase::PutAxisMode(uint8_t axis, uint8_t mode, int32_t number, IQXVObject* object,
                                    uint8_t comparison)
{
    // The old values are copied out before SetMode runs, since it writes to the same record and
    // the pointer would then show the new ones.
    const SeatAxisRecord* before = AxisRecord(axis, false);
    const uint8_t previousMode = before != nullptr ? before->mode : kModeSize;
    const int32_t previousNumber = before != nullptr ? before->GetNumber() : 0;
    const uintptr_t previousValue = before != nullptr ? before->value : 0;
    const uint16_t previousConsult = before != nullptr ? CLQBitField::Get(before->flags, kAxisConsult) : 0;
    CSeatArrangeInfo* info = EnsureArrangeInfo();
    if (info == nullptr || !info->SetMode(axis != 0, mode, number, object, comparison))
        return false;
    if (axis != 0)
        SetVertMark(true);
    else
        SetHorzMark(true);
    const SeatAxisRecord* after = info->GetAxis(axis != 0);
    // The raw value is compared and not the number, so that another object in the same mode counts
    // as a change too.
    const bool changed = after->mode != previousMode || after->value != previousValue;
    // A change of the comparison alone counts for the answer, and so for the owner's refresh in
    // SetAxisMode, but the widget is not told of it.
    const bool compared = CLQBitField::Get(after->flags, kAxisConsult) != previousConsult;
    if (IGPWidgetImpl* widget = GetWidget(); widget != nullptr && changed)
        widget->OnSeatModeChanged(axis == 0, previousMode, previousNumber, after->mode, after->GetNumber());
    return changed || compared;
}

void IGPWidgetSeatBase::SetBothModes(uint8_t mode, int32_t number)
{
    SetAxisMode(0, mode, number, nullptr, 0);
    SetAxisMode(1, mode, number, nullptr, 0);
}

CSeatArrangeInfo* IGPWidgetSeatBase::EnsureArrangeInfo()
{
    // Null when memory runs out; the callers here turn that into a default answer or do nothing.
    if (m_arrangeInfo == nullptr)
        m_arrangeInfo.reset(new (std::nothrow) CSeatArrangeInfo(this));
    return m_arrangeInfo.get();
}

SeatAxisRecord* IGPWidgetSeatBase::EnsureAxisRecord(uint8_t axis)
{
    return AxisRecord(axis, true);
}

SeatAxisRecord* IGPWidgetSeatBase::AxisRecord(uint8_t axis, bool create)
{
    // Without create nothing is allocated, and null means that the defaults hold for the axis.
    // Readers pass false so that asking does not give every seat its records.
    CSeatArrangeInfo* info = create ? EnsureArrangeInfo() : m_arrangeInfo.get();
    return info != nullptr ? info->GetAxis(axis != 0, create) : nullptr;
}

void IGPWidgetSeatBase::CopyGeometryFrom(IGPWidgetSeatBase* source)
{
    if (source == nullptr || source == this)
        return;
    for (uint8_t axis : {uint8_t{0}, uint8_t{1}}) {
        const SeatAxisRecord* from = source->AxisRecord(axis, false);
        const SeatAxisRecord defaults;
        // A source without a record is copied as the defaults, so that this seat's earlier values
        // do not survive the copy.
        const SeatAxisRecord& copy = from != nullptr ? *from : defaults;
        const auto comparison = static_cast<uint8_t>(CLQBitField::Get(copy.flags, kAxisConsult));
        // The field holds the comparison plus one, with 0 for none, while SetAxisMode takes the
        // comparison itself: a stored 3 is passed as 2, and both 0 and 1 are passed as 0.
        SetAxisMode(axis, copy.mode, copy.GetNumber(), copy.GetObject(), comparison > 0 ? comparison - 1 : 0);
        // Looked up only now, because SetAxisMode may just have made the record; it is still null
        // if there was no memory for it.
        SeatAxisRecord* to = AxisRecord(axis, false);
        if (to == nullptr)
            continue;
        // Alignment and bounds go straight into the record, so the widget gets no notice for them,
        // as it would through SetBound.
        to->flags = CLQBitField::Set(to->flags, kAxisAlignCode, CLQBitField::Get(copy.flags, kAxisAlignCode));
        to->minimum = copy.minimum;
        to->maximum = copy.maximum;
    }
}

// Written with min and max because std::clamp requires ordered bounds. With minimum 50 and maximum
// 30, the value 40 is first raised to 50 and then cut to 30.
int32_t IGPWidgetSeatBase::ClampToBounds(uint8_t axis, int32_t value)
{
    // A minimum above the maximum yields the maximum.
    return std::min(std::max(value, GetMinSize(axis)), GetMaxSize(axis));
}

void IGPWidgetSeatBase::ClampSizeToBounds(int32_t* width, int32_t* height)
{
    if (width != nullptr)
        *width = ClampToBounds(0, *width);
    if (height != nullptr)
        *height = ClampToBounds(1, *height);
}

void IGPWidgetSeatBase::AdjustByMode(uint8_t axis, int32_t* size)
{
    if (size == nullptr)
        return;
    // The value is a share or an addition depending on the mode: 2500 per ten thousand of 800
    // gives 200, while in kModeSize a value of -20 gives 780. Other modes leave the size alone,
    // and so does a seat at its defaults, whose value is 0.
    const uint8_t mode = GetArrangeType(axis);
    if (mode == kModePerTenThousandSize)
        *size = ClampToCoord(static_cast<int64_t>(*size) * GetFixedValue(axis) / 10000);
    else if (mode == kModeSize)
        *size = AddCoord(*size, GetFixedValue(axis));
}

uint8_t IGPWidgetSeatBase::GetOwnAlign(bool horizontal)
{
    const SeatAxisRecord* record = AxisRecord(horizontal ? 0 : 1, false);
    return record != nullptr ? static_cast<uint8_t>(CLQBitField::Get(record->flags, kAxisAlignCode)) : 1;
}

bool IGPWidgetSeatBase::GetFixedModeSize(uint8_t axis, int32_t* size)
{
    if (GetArrangeType(axis) != kModeFixed)
        return false;
    if (size != nullptr)
        *size = ClampToBounds(axis, GetFixedValue(axis));
    return true;
}

bool IGPWidgetSeatBase::GetFixedModeSizes(int32_t* width, int32_t* height)
{
    // Both axes are asked before the results are joined; a direct || would skip the height
    // whenever the width is fixed. The size of an axis in another mode is left untouched, so a
    // caller must set it beforehand.
    const bool horizontal = GetFixedModeSize(0, width);
    const bool vertical = GetFixedModeSize(1, height);
    return horizontal || vertical;
}

uint8_t IGPWidgetSeatBase::FillStateForSeat(WidgetStateRecord* state, WidgetStateRecord* saved)
{
    if (state == nullptr)
        return 0;
    // Saved before anything is written. The pass step must hand the same record, with the enabled
    // byte returned here, to RestoreStateForSeat afterwards, or this seat's state would leak into
    // the next one.
    if (saved != nullptr)
        CopyStateBytes(saved, *state);
    // The seat's own answers, asked as FillWidgetState asks a CLQStateFiller (display and
    // the widget's adjustment, layer, mark) without the supplier's calls: every pass step
    // of every seat comes here.
    IGPWidgetImpl* widget = GetWidget();
    uint8_t display = GetDisplay();
    if (widget != nullptr)
        widget->AdjustDisplay(&display);
    const uint8_t layer = GetLayer();
    const uint8_t mark = GetMark();
    ApplyStateAnswers(state, display, layer, mark);
    // Read before the override writes over it, as this is the value the caller has to give back
    // later.
    const uint8_t enabled = state->enabled;
    const uint8_t override = GetStateOverride();
    if (override != 0)
        state->enabled = override == 1 ? 1 : state->inheritedEnabled;
    return enabled;
}

void IGPWidgetSeatBase::RestoreStateForSeat(WidgetStateRecord* state, const WidgetStateRecord* saved,
                                            uint8_t enabled)
{
    if (state == nullptr)
        return;
    RestoreWidgetState(state, saved);
    // Written after the saved bytes, so the enabled value from FillStateForSeat is the one that
    // stays.
    state->enabled = enabled;
}

void IGPWidgetSeatBase::SwapSettingsWith(IGPWidgetSeatBase& other)
{
    // Only the flag byte moves and not the count stored with it: references are held to the
    // object, whatever settings it carries. No mark is set and no widget told here.
    const uint8_t flags = GetFlagByte();
    m_count.SetFlags(other.GetFlagByte());
    other.m_count.SetFlags(flags);
    std::swap(m_flags, other.m_flags);
    std::swap(m_cross, other.m_cross);
    std::swap(m_gaps, other.m_gaps);
    std::swap(m_scales, other.m_scales);
    std::swap(m_axisOptions, other.m_axisOptions);
    std::swap(m_arrangeInfo, other.m_arrangeInfo);
    // The records have changed seats, so each must name its new owner; otherwise it would point at
    // the other seat, perhaps after that one is gone.
    if (m_arrangeInfo != nullptr)
        m_arrangeInfo->SetOwner(this);
    if (other.m_arrangeInfo != nullptr)
        other.m_arrangeInfo->SetOwner(&other);
}

void IGPWidgetSeatBase::SetFlagField(uint32_t mask, uint32_t value)
{
    m_flags = CLQBitField::Set(m_flags, mask, value);
}

void IGPWidgetSeatBase::PutOption(uint16_t horizontalBit, bool vertical, bool on)
{
    // The vertical bit of a pair is the horizontal one shifted left by one, so 0x0010 for
    // horizontal means 0x0020 for vertical. A new option must keep the two side by side, and
    // callers pass the horizontal bit for both axes.
    const auto bit = static_cast<uint16_t>(vertical ? horizontalBit << 1 : horizontalBit);
    m_axisOptions = static_cast<uint16_t>(on ? (m_axisOptions | bit) : (m_axisOptions & ~bit));
}

void IGPWidgetSeatBase::PutFlagByte(uint8_t bit, bool on)
{
    // The byte shares its storage with the reference count, so it is read and written back through
    // m_count, with its other bits kept.
    m_count.SetFlags(CLQBitField::Put(m_count.GetFlags(), bit, on));
}
