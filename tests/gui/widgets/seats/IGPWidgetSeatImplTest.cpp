/*
 * Puts a seat, the object that joins one child widget to an owner, through seating, taking,
 * swapping, moving, wrapping, cloning and clearing, and checks what the child, the owner and the
 * seat look like afterwards. The evidence is mostly reference counts, the child's links back to
 * its seat and parent, and the requests and notices that test layouts record. The first tests
 * build small trees from one layout and two widgets. The later ones start from a ready chain under
 * a top object, so that marks, names and contexts can be looked up through several levels.
 * Recorded requests pile up, so tests clear them before the step they want to measure.
 */
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <new>

#include <gtest/gtest.h>

#include "GP/WidgetStateRecord.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/MakeRef.h"
#include "common/support/ProbeObject.h"
#include "gui/widgets/arrange/CSeatArrangeInfo.h"
#include "gui/widgets/iterators/CLQOneIterator.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/support/TestSeats.h"
#include "gui/widgets/temporaries/CWidgetTempParents.h"
#include "gui/widgets/temporaries/CWidgetTemps.h"

namespace {

// The layout and both widgets start unconnected, with the one reference their RefPtr holds. A
// widget count of 2 in a test therefore means the fixture's reference plus one more, normally a
// seat's.
class IGPWidgetSeatImplTest : public WidgetTest
{
protected:
    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
    RefPtr<RecordingWidget> w1 = MakeRef<RecordingWidget>();
    RefPtr<RecordingWidget> w2 = MakeRef<RecordingWidget>();
};

TEST_F(IGPWidgetSeatImplTest, SeatingReplacesTheChild)
{
    IGPWidgetSeatImpl* seat = layout->AddSeat(w1.Get());
    EXPECT_EQ(CountOf(w1.Get()), 2);
    // Adding a filled seat makes requests of its own; they are dropped here so that the comparison
    // below sees those of the replacement alone.
    layout->m_requests.clear();
    seat->SetWidget(w2.Get());
    EXPECT_EQ(CountOf(w1.Get()), 1);
    EXPECT_EQ(w1->GetParent(), nullptr);
    // The replaced widget has no parent any more, but the registry's temporaries still remember
    // the seat it came from. DetachChild, tested further down, records the owning layout there
    // instead.
    EXPECT_EQ(GetWidgetRegistry()->GetTemps()->GetParentOf(w1.Get()), static_cast<IQXVObject*>(seat));
    EXPECT_EQ(CountOf(w2.Get()), 2);
    EXPECT_EQ(seat->GetWidget(), w2.Get());
    EXPECT_EQ(w2->GetOwner(), static_cast<IQXVObject*>(seat));
    EXPECT_EQ(w2->GetParent(), layout.Get());
    EXPECT_EQ(w2->GetSeat(false), seat);
    EXPECT_TRUE(w2->IsSeated());
    // Replacing one child with another counts as one change: one arrangement is asked for, not one
    // for the old child leaving and another for the new one arriving.
    EXPECT_EQ(layout->m_requests, (std::vector<uint8_t>{kRequestArrange}));

    layout->m_requests.clear();
    // TakeWidget hands the seat's own reference to the caller, so it is adopted without adding
    // another. The count stays 2: the fixture's reference and the one now in taken.
    auto taken = RefPtr<IGPWidgetImpl>::Adopt(seat->TakeWidget());
    EXPECT_EQ(taken.Get(), w2.Get());
    EXPECT_EQ(CountOf(w2.Get()), 2);
    EXPECT_EQ(seat->GetWidget(), nullptr);
    EXPECT_EQ(w2->GetParent(), nullptr);
    EXPECT_EQ(layout->m_requests, (std::vector<uint8_t>{kRequestArrange}));
}

// An owner that answers the widget interface without being of the widget base: a seat never
// takes it for one (it would call into memory that holds no widget). It counts the requests
// that reach it.
class ForeignOwner final : public CLQRefCountImpl<ForeignOwner, CLQObjectImpl<IGPWidget2>>
{
public:
    // The empty braces answer zero, false or null throughout this class, so the single call with
    // an effect is BubbleRequest.
    uint32_t GetId() override { return {}; }
    void SetId(uint32_t) override {}
    const char* GetName() override { return {}; }
    void SetName(const char*) override {}
    IGPWindow* GetGPWindow() override { return {}; }
    IGPGridding* GetGridding(uint8_t*) override { return {}; }
    IGPWidgetSeatImpl* GetEnclosingSeat() override { return {}; }
    IQXVObject* GetSeatObject() override { return {}; }
    uint8_t GetDirection() override { return {}; }
    void NotifyParentShort(uint32_t, void*, uintptr_t) override {}
    int32_t GetOwnerSeatCount() override { return {}; }
    int32_t GetSeatCount() override { return {}; }
    IQXVObjectIterator* NewChildIterator(uint32_t) override { return {}; }
    IQXVObjectIterator* NewSeatIteratorFor(uint32_t) override { return {}; }
    void RemoveAllChildren(bool) override {}
    WindowWidgetContext* GetWindowContext() override { return {}; }
    IGPWidgetSeatImpl* GetSeat(bool) override { return {}; }
    IGPWidgetSeatImpl* GetEffectiveSeat(bool*) override { return {}; }
    IGPWidgetSupplier* GetSupplier() override { return {}; }
    CSeatsArrangeSetting* GetArrangeSetting(IGPWidgetSeatImpl*) override { return {}; }
    IGPScroller* GetSuppliedScroller() override { return {}; }
    IGPPopupper* GetPopupper() override { return {}; }
    IBDStringArray* GetStringArray() override { return {}; }
    void NotifyParent(uint32_t, void*, void*, uintptr_t) override {}
    void RequestFocus(bool) override {}
    bool HasRole(uint32_t) override { return {}; }
    void BubbleRequest(uint8_t, CWidgetRequest*) override { ++m_requests; }
    bool OnMouseBubble(const CGPPoint*, IGPWidgetImpl**, CWidgetInputEvent*) override { return {}; }
    bool HitTestPoint(const CGPPoint*, SeatStackRecord*) override { return {}; }
    IGPWidgetImpl* FindWidgetAt(const CGPPoint*, IGPWidgetImpl*, uint32_t, IGPWidgetSeatImpl**) override
    {
        return {};
    }
    bool DrawInRect(IGPSurface*, const CGPRect*, WidgetDrawContext*) override { return {}; }
    bool IsRequestTarget() override { return {}; }
    bool AdjustContextOffset(CGPPoint*) override { return {}; }
    IGPWidget2* GetParent() override { return {}; }
    void RemoveChild(IGPWidgetImpl*) override {}
    void GetScrollOffset(int32_t*, int32_t*) override {}
    int32_t GetDepth() override { return {}; }
    IQXVObject* GetPager() override { return {}; }
    IGPWidget2Chooser* GetChildChooser(uintptr_t, uintptr_t) override { return {}; }
    bool IsOpaque() override { return {}; }
    void DropSizeCacheUp() override {}
    IQXVObject* GetInheritedAdjuster() override { return {}; }
    void SetRole(uint32_t) override {}
    CWidgetNameTable* GetNameSpace(uint8_t) override { return {}; }
    IQXVObject* GetControl() override { return {}; }
    int32_t GetIndex() override { return {}; }
    bool OnNeighbourLeaving(IGPWidgetSeatImpl*) override { return {}; }
    bool RaiseEvent(WidgetEventSender*, uint32_t, IBDPropBag*, IQXVObject**) override { return {}; }
    bool MoveChildSeat(SeatStackRecord*, const CGPRect*, IGPWidgetImpl*, bool, bool) override { return {}; }
    bool AdjustChildMove(uintptr_t, uintptr_t, uintptr_t, uintptr_t) override { return {}; }
    bool GetChildMove(uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override { return {}; }
    void OnChildAttached(IGPWidgetImpl*) override {}
    void OnChildDetached(IGPWidgetImpl*) override {}
    void AddFocuser(IGPWidgetImpl*) override {}
    void AskParent(uintptr_t, uintptr_t, uintptr_t) override {}
    void Refresh(bool) override {}

    int m_requests = 0;
    // The count starts at one for whoever creates the object, which is why the test adopts the new
    // object instead of adding a reference to it.
    int m_count = 1;

private:
    // The destructor is private, so outside code cannot delete the object directly; the counting
    // base needs this friendship to be able to destroy it.
    friend CLQRefCountImpl<ForeignOwner, CLQObjectImpl<IGPWidget2>>;
    ~ForeignOwner() = default;
};

// A layout whose widget base is not at the start of the object: a class of another family
// comes first, so reaching the widget base from the owner's interface moves the pointer.
struct OtherFamilyFirst
{
    virtual ~OtherFamilyFirst() = default;
    int64_t m_mark = 47;
};

// The order of the bases is the point of this class: with TestLayout first, its interface would no
// longer be displaced from the start of the object.
class LayoutAfterOtherBase final : public OtherFamilyFirst, public TestLayout
{
};

// Seatings alternate between owners of four classes, so that each owner's class follows
// another's: every seating and every taking asks exactly its own owner for an arrangement,
// and an owner outside the widget base is asked nothing.
TEST_F(IGPWidgetSeatImplTest, EverySeatingAsksItsOwnOwnerWhateverTheOwnersClass)
{
    RefPtr<TestLayout> plain = MakeRef<TestLayout>();
    RefPtr<RecordingWidget> leafOwner = MakeRef<RecordingWidget>();
    RefPtr<LayoutAfterOtherBase> shifted = MakeRef<LayoutAfterOtherBase>();
    auto foreign = RefPtr<ForeignOwner>::Adopt(new ForeignOwner());
    // Stays empty. It lets the foreign owner fit the same table as the others, while its real
    // counter is checked separately at the end of each round.
    std::vector<uint8_t> foreignRequests;
    // Guards the premise of the test: if both addresses were equal, the shifted layout would prove
    // nothing about pointer adjustment.
    ASSERT_NE(static_cast<void*>(static_cast<IGPWidget2*>(shifted.Get())), static_cast<void*>(shifted.Get()));
    // Borrowed pointers only; the RefPtr variables above keep the owners alive for the whole test.
    struct Owner
    {
        const char* name;
        IGPWidget2* owner;
        std::vector<uint8_t>* requests;
    };
    const Owner owners[] = {
        {"plain layout", plain.Get(), &plain->m_requests},
        {"leaf widget", leafOwner.Get(), &leafOwner->m_requests},
        {"layout after another base", shifted.Get(), &shifted->m_requests},
        {"foreign owner", foreign.Get(), &foreignRequests},
    };
    // Indexes into owners. Each owner comes after at least two different others, and 3 and 1 also
    // follow themselves. Anything a seat kept from the previous owner's class would show: after 0,
    // the plain layout, comes 3, the foreign owner, which must get no request.
    const int order[] = {0, 3, 2, 1, 2, 3, 3, 0, 1, 1, 0, 2, 3};
    std::vector<RefPtr<RecordingSeat>> seats;
    for (int which : order) {
        const Owner& asked = owners[which];
        SCOPED_TRACE(asked.name);
        // Every list is cleared, not just that of the owner in turn, because the check below also
        // proves that the others were left alone.
        for (const Owner& owner : owners)
            owner.requests->clear();
        RefPtr<RecordingSeat> seat = MakeRef<RecordingSeat>(asked.owner, 1u);
        RefPtr<RecordingWidget> child = MakeRef<RecordingWidget>();
        seat->SetWidget(child.Get());
        auto taken = RefPtr<IGPWidgetImpl>::Adopt(seat->TakeWidget());
        EXPECT_EQ(taken.Get(), child.Get());
        for (const Owner& owner : owners) {
            SCOPED_TRACE(owner.name);
            // Table entries are compared by address, so exactly one owner is expected to be asked,
            // and none at all when it is the foreign owner's turn.
            const bool widgetAsked = &owner == &asked && owner.owner != foreign.Get();
            // Two requests are expected: one from SetWidget and one from TakeWidget.
            const std::vector<uint8_t> expected =
                widgetAsked ? std::vector<uint8_t>{kRequestArrange, kRequestArrange} : std::vector<uint8_t>{};
            EXPECT_EQ(*owner.requests, expected);
        }
        EXPECT_EQ(foreign->m_requests, 0);
        // Keeping the seat alive forces the next round's seat to a different address, so no round
        // works on reused seat storage.
        seats.push_back(seat);
    }
    // ClearChild also cuts the seat's link to its owner, and the owners are still alive at this
    // point.
    for (const RefPtr<RecordingSeat>& seat : seats)
        seat->ClearChild();
}

// A layout and, after it is destroyed, a foreign owner made in the same storage: a seat of
// the foreign owner holds the very pointer the layout's seat held, yet asks it nothing,
// however recently the layout was asked.
TEST_F(IGPWidgetSeatImplTest, AnOwnerMadeWhereALayoutDiedIsAskedAsItsOwnClass)
{
    class LayoutInPlace final : public TestLayout
    {
    };
    // As large as the larger of the two classes and aligned for any ordinary type, so either
    // object can be built in it.
    alignas(std::max_align_t) unsigned char storage[std::max(sizeof(LayoutInPlace), sizeof(ForeignOwner))];
    RefPtr<RecordingWidget> child = MakeRef<RecordingWidget>();

    // This local hides the fixture's layout of the same name; the fixture's one takes no part in
    // this test.
    auto* layout = new (storage) LayoutInPlace();
    IGPWidget2* layoutOwner = layout;
    RefPtr<RecordingSeat> layoutSeat = MakeRef<RecordingSeat>(layoutOwner, 1u);
    layoutSeat->SetWidget(child.Get());
    // Seating null empties the seat and is a change like any other, hence the second arrangement
    // request below.
    layoutSeat->SetWidget(nullptr);
    EXPECT_EQ(layout->m_requests, (std::vector<uint8_t>{kRequestArrange, kRequestArrange}));
    // The seat object outlives the layout, so its link to the owner has to be cut before the
    // layout is destroyed.
    layoutSeat->ClearChild();
    layout->~LayoutInPlace();

    // Holds nothing to free: it is left in the storage undestroyed.
    auto* foreign = new (storage) ForeignOwner();
    IGPWidget2* foreignOwner = foreign;
    // The test means something only if both interfaces lie at the same address; otherwise the
    // second seat would hold a different pointer and nothing could be confused.
    ASSERT_EQ(foreignOwner, layoutOwner);
    RefPtr<RecordingSeat> foreignSeat = MakeRef<RecordingSeat>(foreignOwner, 1u);
    foreignSeat->SetWidget(child.Get());
    foreignSeat->SetWidget(nullptr);
    EXPECT_EQ(foreign->m_requests, 0);
    foreignSeat->ClearChild();
}

// When the current child is itself an external seat, SetWidget does not replace it but hands the
// new widget to it. The recording widget merely logs the hand-over, so w1 ends up with no parent
// here.
TEST_F(IGPWidgetSeatImplTest, AnExternalSeatChildTakesTheWidgetsSeatedIntoIt)
{
    RefPtr<RecordingWidget> external = MakeRef<RecordingWidget>(kKindExternalSeat);
    IGPWidgetSeatImpl* seat = layout->AddSeat(external.Get());
    seat->SetWidget(w1.Get());
    EXPECT_EQ(external->m_log, (SeatLog{"wrapped"}));
    EXPECT_EQ(seat->GetWidget(), external.Get());
    EXPECT_EQ(w1->GetParent(), nullptr);
}

TEST_F(IGPWidgetSeatImplTest, SwapWithExchangesEverythingButTheCounts)
{
    RecordingSeat* a = layout->AddSeat(w1.Get());
    RefPtr<TestLayout> other = MakeRef<TestLayout>();
    RecordingSeat* b = other->AddSeat(w2.Get());
    // The two seats get different settings on purpose, so that a value left behind by the swap
    // shows up.
    a->SetHorzMode(1, 50);
    a->SetGapSetting(0, false, false, 50);
    a->SetKeepsOrigin(true, true);
    a->GetAdvance()->SetOutOfFlow(true, true);
    a->SetCrossBytes(1, 2);
    a->SetMark(2);
    b->SetGapSetting(0, true, true, 20);
    b->SetScale(1, 60);
    // Only a has this object; a answers null after the swap, which shows that b had none to give.
    // The pointer itself must change hands, not a copy of what it points to.
    CSeatArrangeInfo* info = a->GetArrangeInfo();
    const uint32_t flagsA = a->GetFlagWord();
    const uint32_t flagsB = b->GetFlagWord();
    const uint8_t byteA = a->GetFlagByte();
    const uint8_t byteB = b->GetFlagByte();
    const uint16_t optionsA = a->GetAxisOptions();
    const uint16_t optionsB = b->GetAxisOptions();
    // The extra reference makes the counts unequal, 1 for a and 2 for b. With equal counts, a swap
    // that wrongly exchanged them too would go unnoticed.
    b->AddRef();
    a->SwapWith(b);
    EXPECT_EQ(CountOf(a), 1);
    EXPECT_EQ(CountOf(b), 2);
    b->Release();
    EXPECT_EQ(a->GetArrangeInfo(), nullptr);
    EXPECT_EQ(b->GetArrangeInfo(), info);
    EXPECT_EQ(a->GetFlagWord(), flagsB);
    EXPECT_EQ(b->GetFlagWord(), flagsA);
    EXPECT_EQ(a->GetFlagByte(), byteB);
    EXPECT_EQ(b->GetFlagByte(), byteA);
    EXPECT_EQ(a->GetAxisOptions(), optionsB);
    EXPECT_EQ(b->GetAxisOptions(), optionsA);
    bool percent = false;
    bool negative = false;
    // The setting is read back unresolved: 20 with both flags set, as b was given it, while b now
    // reports a's plain 50.
    EXPECT_EQ(a->GetGapSetting(true, &percent, &negative), 20);
    EXPECT_TRUE(percent && negative);
    EXPECT_EQ(b->GetGapSetting(true, &percent, &negative), 50);
    EXPECT_FALSE(percent || negative);
    // Here the same settings are resolved against a length of 100: 20 percent, negative, gives
    // -20, while a plain 50 stays 50 whatever the length.
    EXPECT_EQ(a->GetGap(false, 100, true), -20);
    EXPECT_EQ(b->GetGap(false, 100, true), 50);
    EXPECT_EQ(a->GetScale(1), 60);
    EXPECT_EQ(b->GetCrossByte(true), 2);
    EXPECT_EQ(a->GetWidget(), w2.Get());
    EXPECT_EQ(b->GetWidget(), w1.Get());
    // The children must follow the swap: each one's seat and parent now name the other side, or
    // later requests would go to the wrong layout.
    EXPECT_EQ(w1->GetSeat(false), b);
    EXPECT_EQ(w2->GetSeat(false), a);
    EXPECT_EQ(w1->GetParent(), other.Get());
    EXPECT_EQ(w2->GetParent(), layout.Get());
    // Within one layout the children change seats without leaving it.
    RecordingSeat* c = layout->AddSeat();
    // c is empty, so this swap amounts to moving w2 from a to c; its count stays at 2 because the
    // number of seats holding it does not change.
    c->SwapWith(a);
    EXPECT_EQ(w2->GetSeat(false), c);
    EXPECT_EQ(CountOf(w2.Get()), 2);
}

// L0 <- S0 <- L1, with seat S1 empty and seat S2 holding w1; a layout X outside.
TEST_F(IGPWidgetSeatImplTest, MovingAWidgetRefusesCycles)
{
    RefPtr<TestLayout> inner = MakeRef<TestLayout>();
    layout->AddSeat(inner.Get());
    IGPWidgetSeatImpl* target = inner->AddSeat();
    inner->AddSeat(w1.Get());
    RefPtr<TestLayout> outside = MakeRef<TestLayout>();
    // The container has to lie on the target's owner chain, and outside does not.
    EXPECT_FALSE(target->MoveWidgetInto(outside.Get(), w1.Get()));
    // inner is on that chain, but w1 already sits in it.
    EXPECT_FALSE(target->MoveWidgetInto(inner.Get(), w1.Get()));
    // layout is above the target, so seating it there would make it contain itself.
    EXPECT_FALSE(target->MoveWidgetInto(nullptr, layout.Get()));
    EXPECT_FALSE(target->MoveWidgetInto(nullptr, nullptr));
    // The refused moves changed nothing: both seats are still in place.
    EXPECT_EQ(inner->m_seats.size(), 2u);
    // Without a container the target takes the widget itself. The seat it leaves is removed from
    // its layout, so inner goes from two seats to one.
    EXPECT_TRUE(target->MoveWidgetInto(nullptr, w1.Get()));
    EXPECT_EQ(target->GetWidget(), w1.Get());
    EXPECT_EQ(inner->m_seats.size(), 1u);
    EXPECT_EQ(CountOf(w1.Get()), 2);
    // Moving a widget to where it already is succeeds and is not treated as an error.
    EXPECT_TRUE(target->MoveWidgetInto(nullptr, w1.Get()));
    // A container on the owner chain takes a widget from elsewhere.
    outside->AddSeat(w2.Get());
    // With a container given, the widget goes to that container and not to the target, and outside
    // loses the seat it had for it.
    EXPECT_TRUE(target->MoveWidgetInto(layout.Get(), w2.Get()));
    EXPECT_EQ(w2->GetParent(), layout.Get());
    EXPECT_TRUE(outside->m_seats.empty());
    // w1 sits in the target, below it rather than above, so it cannot serve as the container.
    EXPECT_FALSE(target->MoveWidgetInto(w1.Get(), w2.Get()));
}

TEST_F(IGPWidgetSeatImplTest, WrappingPutsTheChildIntoTheWrapper)
{
    IGPWidgetSeatImpl* seat = layout->AddSeat(w1.Get());
    RefPtr<TestLayout> wrapper = MakeRef<TestLayout>();
    RefPtr<TestLayout> inner = MakeRef<TestLayout>();
    wrapper->AddSeat(inner.Get());
    const int addRefs = layout->m_addRefs;
    // The chain becomes layout, wrapper, inner, w1: the wrapper takes over the seat, and the
    // former child goes into the inner container.
    EXPECT_TRUE(seat->WrapWidget(wrapper.Get(), inner.Get(), w1.Get()));
    // The owner gains references during the wrap, and the count of 1 that follows shows that each
    // of them was given back.
    EXPECT_GT(layout->m_addRefs, addRefs);
    EXPECT_EQ(CountOf(layout.Get()), 1);
    EXPECT_EQ(seat->GetWidget(), wrapper.Get());
    EXPECT_EQ(w1->GetParent(), inner.Get());
    EXPECT_EQ(CountOf(w1.Get()), 2);

    // A container inside the child, or a child that is not this seat's.
    RefPtr<TestLayout> holder = MakeRef<TestLayout>();
    RefPtr<TestLayout> deep = MakeRef<TestLayout>();
    holder->AddSeat(deep.Get());
    IGPWidgetSeatImpl* second = layout->AddSeat(holder.Get());
    RefPtr<TestLayout> wrapper2 = MakeRef<TestLayout>();
    // deep lies inside holder, so putting holder into deep would close a loop.
    EXPECT_FALSE(second->WrapWidget(wrapper2.Get(), deep.Get(), holder.Get()));
    EXPECT_FALSE(second->WrapWidget(wrapper2.Get(), nullptr, w2.Get()));
    // A RecordingWidget is turned down as the wrapper, where a TestLayout in the same place is
    // accepted.
    EXPECT_FALSE(second->WrapWidget(w2.Get(), nullptr, holder.Get()));
    // After three refusals the seat still holds its own child.
    EXPECT_EQ(second->GetWidget(), holder.Get());
    // Without an inner container the wrapper takes the child.
    EXPECT_TRUE(second->WrapWidget(wrapper2.Get(), nullptr, holder.Get()));
    EXPECT_EQ(holder->GetParent(), wrapper2.Get());
}

TEST_F(IGPWidgetSeatImplTest, AClonedSeatHoldsADeepCopyOfTheChild)
{
    IGPWidgetSeatImpl* seat = layout->AddSeat(w1.Get());
    w1->SetId(44);
    seat->SetHorzMode(1, 30);
    seat->SetOwnRect(CGPRect(1, 2, 31, 40));
    seat->SetMark(2);
    seat->SetKeepsOrigin(false, true);
    RefPtr<TestLayout> owner = MakeRef<TestLayout>();
    auto clone = RefPtr<IGPWidgetSeatImpl>::Adopt(seat->CloneFor(owner.Get()));
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetOwner(), owner.Get());
    // Starts with a rectangle that is not null, so the check passes only if GetOwnRect really
    // writes its result.
    CGPRect rect(9, 9, 9, 9);
    clone->GetOwnRect(&rect);
    EXPECT_TRUE(rect.IsNull());
    // The mode, its value and the mark are carried over, while the own rectangle and the flag byte
    // start out blank in the clone.
    EXPECT_EQ(clone->GetArrangeType(0), kModeFixed);
    EXPECT_EQ(clone->GetFixedValue(0), 30);
    EXPECT_EQ(clone->GetMark(), 2);
    EXPECT_EQ(clone->GetFlagByte(), 0);
    IGPWidgetImpl* child = clone->GetWidget();
    ASSERT_NE(child, nullptr);
    EXPECT_NE(child, w1.Get());
    EXPECT_EQ(child->GetId(), 44u);
    // The copied child belongs to the cloned seat alone, unlike w1, which the fixture holds as
    // well.
    EXPECT_EQ(CountOf(child), 1);
    EXPECT_EQ(child->GetParent(), owner.Get());
    EXPECT_EQ(owner->m_requests, (std::vector<uint8_t>{kRequestArrange}));
    EXPECT_EQ(CountOf(clone.Get()), 1);
    // The clone of the object interface stays with the same owner.
    auto same = RefPtr<IQXVObject>::Adopt(seat->Clone(0));
    EXPECT_EQ(static_cast<IGPWidgetSeatImpl*>(same.Get())->GetOwner(), layout.Get());
}

// The template keeps its external seat child; the new seat holds the clone.
TEST_F(IGPWidgetSeatImplTest, CloningAnExternalSeatChildLeavesTheTemplateAlone)
{
    RefPtr<RecordingWidget> external = MakeRef<RecordingWidget>(kKindExternalSeat);
    IGPWidgetSeatImpl* seat = layout->AddSeat(external.Get());
    auto clone = RefPtr<IGPWidgetSeatImpl>::Adopt(seat->CloneFor(layout.Get()));
    // Had the clone been seated through the template, its external child would have logged
    // "wrapped", as in the test of external seats above.
    EXPECT_TRUE(external->m_log.empty());
    EXPECT_EQ(seat->GetWidget(), external.Get());
    ASSERT_NE(clone->GetWidget(), nullptr);
    EXPECT_NE(clone->GetWidget(), external.Get());
    EXPECT_TRUE(clone->GetWidget()->IsTypeOf(kKindExternalSeat));
    EXPECT_EQ(CountOf(clone->GetWidget()), 1);
}

// The owner seat is 100 long; the seat's span on the axis is classified.
TEST_F(IGPWidgetSeatImplTest, ClassifyInOwner)
{
    RefPtr<TestLayout> top = MakeRef<TestLayout>();
    IGPWidgetSeatImpl* ownerSeat = top->AddSeat(layout.Get());
    ownerSeat->SetOwnRect(CGPRect(0, 0, 100, 50));
    IGPWidgetSeatImpl* seat = layout->AddSeat(w1.Get());
    struct Case
    {
        int32_t start;
        int32_t end;
        uint8_t expected;
    };
    // 0 stands for a span within the owner, 1 for one that crosses an edge and 2 for one wholly
    // outside. Touching an edge is not overlapping: -10..0 and 100..120 give 2, while 20..100 ends
    // on the edge and still gives 0. The empty span 30..30 counts as within.
    constexpr Case kCases[] = {{0, 100, 0},   {20, 100, 0}, {-10, 0, 2}, {-10, 50, 1},
                               {100, 120, 2}, {90, 130, 1}, {30, 30, 0}, {-20, -10, 2}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
        seat->SetOwnRect(CGPRect(c.start, 0, c.end, 10));
        EXPECT_EQ(seat->ClassifyInOwner(true), c.expected);
        // The same span is now tried on the other axis. The owner's sides are exchanged as well,
        // so reading the wrong side would give 50 instead of 100; they are put back for the next
        // case.
        seat->SetOwnRect(CGPRect(0, c.start, 10, c.end));
        ownerSeat->SetOwnRect(CGPRect(0, 0, 50, 100));
        EXPECT_EQ(seat->ClassifyInOwner(false), c.expected);
        ownerSeat->SetOwnRect(CGPRect(0, 0, 100, 50));
    }
    // The owner's fixed value stands for its length, clamped to its bounds.
    seat->SetOwnRect(CGPRect(90, 0, 130, 10));
    // The fixed value of 200 replaces the rectangle's 100, so 90..130 now lies within.
    ownerSeat->SetHorzMode(1, 200);
    EXPECT_EQ(seat->ClassifyInOwner(true), 0);
    // A maximum of -1 means no limit, so the length remains 200.
    ownerSeat->SetMaxSize(true, -1);
    EXPECT_EQ(seat->ClassifyInOwner(true), 0);
    // The maximum cuts 200 down to 100, and 90..130 crosses the end again.
    ownerSeat->SetMaxSize(true, 100);
    EXPECT_EQ(seat->ClassifyInOwner(true), 1);
    // An empty seat, and a seat whose owner has no seat.
    IGPWidgetSeatImpl* empty = layout->AddSeat();
    // A filled seat with the span -10..50 would give 1, as in the table, so the 0 comes from the
    // seat being empty.
    empty->SetOwnRect(CGPRect(-10, 0, 50, 10));
    EXPECT_EQ(empty->ClassifyInOwner(true), 0);
    RefPtr<TestLayout> lone = MakeRef<TestLayout>();
    IGPWidgetSeatImpl* unowned = lone->AddSeat(w2.Get());
    unowned->SetOwnRect(CGPRect(-10, 0, 50, 10));
    // The layout is in no seat, so there is no length to compare with and the answer is 0.
    EXPECT_EQ(unowned->ClassifyInOwner(true), 0);
}

TEST_F(IGPWidgetSeatImplTest, RemeasureFollowsTheScaleMode)
{
    IGPWidgetSeatImpl* seat = layout->AddSeat(w1.Get());
    IGPWidgetSeatAdvance* advance = seat->GetAdvance();
    // The first argument picks the axis: true goes with axis 0 and false with axis 1 in the calls
    // below. In mode 1 the 70 is not used as a scale; the scale drops to 0 and the display becomes
    // 2.
    advance->SetScaleMode(true, 1, 5);
    EXPECT_EQ(seat->Remeasure(0, 70, 5, 0), 0);
    EXPECT_EQ(seat->GetScale(0), 0);
    EXPECT_EQ(seat->GetDisplay(), 2);
    // The third argument differs from the 5 set with the mode; the call then answers with that
    // argument, 4, instead of 0.
    EXPECT_EQ(seat->Remeasure(0, 70, 4, 0), 4);
    // A last argument of 1 brings the scale back to 100.
    EXPECT_EQ(seat->Remeasure(0, 70, 5, 1), 0);
    EXPECT_EQ(seat->GetScale(0), 100);

    // Mode 2 takes the second argument as the scale itself. The child's cached size depends on it
    // and is dropped once.
    advance->SetScaleMode(false, 2, 5);
    const int drops = w1->m_sizeCacheDrops;
    EXPECT_EQ(seat->Remeasure(1, 60, 5, 0), 0);
    EXPECT_EQ(seat->GetScale(1), 60);
    EXPECT_EQ(w1->m_sizeCacheDrops, drops + 1);
    // The scale is capped at 255, so 900 ends there instead of wrapping round.
    EXPECT_EQ(seat->Remeasure(1, 900, 5, 0), 0);
    EXPECT_EQ(seat->GetScale(1), 255);

    advance->SetScaleMode(false, 0, 5);
    // With mode 0 nothing is scaled and the answer is -3, the same as for the empty seat at the
    // end.
    EXPECT_EQ(seat->Remeasure(1, 60, 5, 0), -3);
    // Mode 3 passes the measurement on to the child, whose log shows the same four arguments, and
    // the seat's own scale ends at 100.
    advance->SetScaleMode(false, 3, 5);
    EXPECT_EQ(seat->Remeasure(1, 60, 5, 1), 0);
    EXPECT_EQ(seat->GetScale(1), 100);
    EXPECT_EQ(w1->m_log, (SeatLog{"sizes(1,60,5,1)"}));
    IGPWidgetSeatImpl* empty = layout->AddSeat();
    EXPECT_EQ(empty->Remeasure(0, 60, 5, 0), -3);
}

TEST_F(IGPWidgetSeatImplTest, EmptyAndUnownedSeatsDoNoHarm)
{
    // The seat has neither owner nor child. Many of the calls below have no expectation attached:
    // what is tested is that they return at all.
    RefPtr<IGPWidgetSeatImpl> seat = MakeRef<IGPWidgetSeatImpl>(nullptr, 1u);
    EXPECT_EQ(RefPtr<IGPWidgetImpl>::Adopt(seat->TakeWidget()).Get(), nullptr);
    seat->DetachChild();
    seat->SwapWith(nullptr);
    // Swapping with itself must leave the seat usable, since the test goes on working with it.
    seat->SwapWith(seat.Get());
    seat->SetChildCachedSize(1, 2, true);
    seat->SetDisplay(2);
    seat->SetLayer(2, true, nullptr, 0);
    seat->SetMark(1);
    WidgetStateRecord state;
    seat->NotifyParent(0xFF, &state, nullptr, 0);
    seat->OnStateChanged(8, 0, 1);
    seat->OnStateChangedQuiet(1, 0, 0);
    seat->ChildHook1(nullptr, 0, 0, false);
    int32_t value = 0;
    seat->ChildHook2(nullptr, 0, &value);
    seat->ChildHook3(nullptr, 0, 0, nullptr);
    EXPECT_FALSE(seat->IsFoldMarker(1));
    EXPECT_EQ(seat->FindRect(nullptr), nullptr);
    EXPECT_EQ(seat->GetOwnerSeat(true), nullptr);
    EXPECT_EQ(seat->GetSharedSetting(), nullptr);
    EXPECT_EQ(seat->GetTie(), nullptr);
    EXPECT_FALSE(seat->ExternalMatchesAxis(0));
    // Filled beforehand so that the null rectangle has to be written by the call.
    CGPRect out(1, 1, 1, 1);
    seat->SeatRectInContext(nullptr, nullptr, &out);
    EXPECT_TRUE(out.IsNull());
    // Without an owner the widget is still held and counted, but it has no parent.
    seat->SetWidget(w1.Get());
    EXPECT_EQ(w1->GetParent(), nullptr);
    EXPECT_EQ(CountOf(w1.Get()), 2);
    seat->ClearChild();
    // The second call finds nothing to release; a repeated release would take the fixture's own
    // reference.
    seat->ClearChild();
    EXPECT_EQ(seat->GetWidget(), nullptr);
    EXPECT_EQ(CountOf(w1.Get()), 1);
}

// Top <- L0 (owned directly); L0's seat S0 holds L1; L1's seat S1 holds w1.
class SeatedWidgetTest : public IGPWidgetSeatImplTest
{
protected:
    void SetUp() override
    {
        top->Adopt(layout.Get());
        s0 = layout->AddSeat(inner.Get());
        s1 = inner->AddSeat(w1.Get());
    }

    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<TestLayout> inner = MakeRef<TestLayout>();
    // Borrowed from the layouts, which hold the seats; these pointers keep nothing alive.
    RecordingSeat* s0 = nullptr;
    RecordingSeat* s1 = nullptr;
};

TEST_F(SeatedWidgetTest, WidgetOperationsGoThroughTheSeat)
{
    EXPECT_EQ(w1->GetParent(), inner.Get());
    EXPECT_EQ(w1->GetSeat(false), s1);
    EXPECT_EQ(inner->GetSeat(false), s0);
    EXPECT_EQ(layout->GetSeat(false), nullptr);
    // The depth counts w1, inner, layout and top; the seats between them add nothing.
    EXPECT_EQ(w1->GetDepth(), 4);
    // Starts true so that the false checked below must have been written by the call.
    bool other = true;
    EXPECT_EQ(w1->GetEffectiveSeat(&other), s1);
    EXPECT_FALSE(other);
    EXPECT_EQ(w1->FindSeatOfKind(kSeatKind), s1);
    EXPECT_EQ(w1->FindSeatOfKind(99), nullptr);
    EXPECT_EQ(w1->GetOwnerSeatCount(), 1);
    // Empty seats count too, so this one raises the answer for w1 from 1 to 2.
    inner->AddSeat();
    EXPECT_EQ(w1->GetOwnerSeatCount(), 2);
    // layout hangs directly under the top and not in a seat, so it has no seats beside it to
    // count.
    EXPECT_EQ(layout->GetOwnerSeatCount(), 0);
    EXPECT_EQ(w1->GetSeatObject(), nullptr);
    EXPECT_EQ(w1->GetSeatMark(false), 0);
    w1->SetSeatMark(2);
    EXPECT_EQ(s1->GetMark(), 2);
    // A widget without a seat answers 3, whereas the unmarked seat of w1 answered 0.
    EXPECT_EQ(layout->GetSeatMark(false), 3);
    EXPECT_EQ(top->GetWindowContext(), &top->m_context);
    EXPECT_EQ(w1->GetWindowContext(), &top->m_context);
}

// Notice 32 climbs until a seat fills the mark.
TEST_F(SeatedWidgetTest, TheMarkCanBeAskedUpTheChain)
{
    s0->SetMark(3);
    // The seat of w1 has no mark, so the question goes to its parent as a notice and is answered
    // from s0 with 3.
    EXPECT_EQ(w1->GetSeatMark(true), 3);
    EXPECT_EQ(inner->m_notices, (std::vector<uint32_t>{kNoticeMark}));
    s1->SetMark(1);
    inner->m_notices.clear();
    // The seat's own mark settles the question at once, and inner is not notified.
    EXPECT_EQ(w1->GetSeatMark(true), 1);
    EXPECT_TRUE(inner->m_notices.empty());
}

TEST_F(SeatedWidgetTest, TheInheritedAdjusterPassesOnlyWhereTheSeatSaysSo)
{
    ProbeRecord record;
    auto adjuster = RefPtr<IQXVObject>::Adopt(new ProbeObject(record));
    // A bare pointer; the local RefPtr is what keeps the adjuster alive.
    inner->m_adjuster = adjuster.Get();
    // Passing is off by default, so the adjuster set on inner stops at the seat.
    EXPECT_EQ(w1->GetInheritedAdjuster(), nullptr);
    s1->SetPassAdjuster(true);
    EXPECT_EQ(w1->GetInheritedAdjuster(), adjuster.Get());
    EXPECT_EQ(top->GetInheritedAdjuster(), nullptr);
}

// The window's tables hold the seated subtree; clearing or destroying the seat withdraws
// it, and the child no longer names the seat.
TEST_F(SeatedWidgetTest, EmptyingASeatWithdrawsTheNames)
{
    w1->SetId(21);
    w1->SetName("leaf");
    inner->SetId(20);
    EXPECT_EQ(top->FindById(21, nullptr), w1.Get());
    EXPECT_EQ(top->FindByName("leaf", nullptr), w1.Get());
    // Emptying s1 withdraws just the widget beneath it: 21 and its name disappear, while 20, above
    // the seat, can still be found.
    s1->ClearChild();
    EXPECT_EQ(top->FindById(21, nullptr), nullptr);
    EXPECT_EQ(top->FindByName("leaf", nullptr), nullptr);
    EXPECT_EQ(top->FindById(20, nullptr), inner.Get());
    EXPECT_EQ(w1->GetOwner(), nullptr);
    // Clearing ends the seat's tie to its owner as well as to its child, so it is more than taking
    // the widget out.
    EXPECT_EQ(s1->GetOwner(), nullptr);
    EXPECT_EQ(CountOf(w1.Get()), 1);
    // A seat that goes with its child withdraws the whole subtree.
    layout->m_seats.clear();
    EXPECT_EQ(top->FindById(20, nullptr), nullptr);
    EXPECT_EQ(inner->GetOwner(), nullptr);
}

TEST_F(SeatedWidgetTest, RemoveChildTakesTheSeatOutAndDetachedRequestsReachTheLayout)
{
    // Removing the child takes away its whole seat, instead of leaving an empty one as TakeWidget
    // does.
    inner->RemoveChild(w1.Get());
    EXPECT_TRUE(inner->m_seats.empty());
    EXPECT_EQ(w1->GetParent(), nullptr);
    inner->m_requests.clear();
    // w1 has no parent now, yet its request still arrives at the layout it left.
    w1->RequestArrange();
    EXPECT_EQ(inner->m_requests, (std::vector<uint8_t>{kRequestArrange}));
    // A detached child stays seated until the seat is emptied.
    IGPWidgetSeatImpl* seat = inner->AddSeat(w2.Get());
    seat->DetachChild();
    EXPECT_EQ(seat->GetWidget(), w2.Get());
    EXPECT_EQ(w2->GetParent(), nullptr);
    EXPECT_EQ(GetWidgetRegistry()->GetTemps()->GetParentOf(w2.Get()), static_cast<IQXVObject*>(inner.Get()));
}

TEST_F(SeatedWidgetTest, IteratorsOverTheChild)
{
    IQXVObjectIterator* children = s1->CreateChildIterator();
    ASSERT_NE(children, nullptr);
    children->First(0);
    // The iterator returns an untyped pointer to the IGPWidgetImpl part of the widget, so the
    // expected value has to be converted to that type before its type is dropped.
    EXPECT_EQ(children->GetCurrent(), static_cast<void*>(static_cast<IGPWidgetImpl*>(w1.Get())));
    children->Next();
    EXPECT_TRUE(children->IsEnd(0));
    // An iterator belongs to the caller and is given up through Destroy.
    children->Destroy();
    IGPWidgetSeatImpl* empty = inner->AddSeat();
    // An empty seat still gives an iterator over its child, one that is at its end from the start.
    IQXVObjectIterator* none = empty->CreateChildIterator();
    none->First(0);
    EXPECT_TRUE(none->IsEnd(0));
    none->Destroy();
    // This one goes a level deeper: it walks the children of the seated widget, so from s0, which
    // holds inner, it yields w1.
    IQXVObjectIterator* content = s0->NewContentIterator(0);
    ASSERT_NE(content, nullptr);
    content->First(0);
    EXPECT_EQ(content->GetCurrent(), static_cast<void*>(static_cast<IGPWidgetImpl*>(w1.Get())));
    content->Destroy();
    // Unlike the child iterator, this one can be null: w1 has no content to walk, and the empty
    // seat has no widget. Callers have to check.
    EXPECT_EQ(s1->NewContentIterator(0), nullptr);
    EXPECT_EQ(empty->NewContentIterator(0), nullptr);
}

TEST_F(SeatedWidgetTest, TheWindowEnableComesFromTheRootSeatOnly)
{
    // s1 is not the outermost seat, since s0 lies above it, so it answers 0.
    EXPECT_EQ(s1->GetWindowEnableUp(), 0u);
    EXPECT_EQ(s1->GetOwnerSeat(true), s0);
    EXPECT_EQ(s0->GetOwnerSeat(true), nullptr);
}

} // namespace
