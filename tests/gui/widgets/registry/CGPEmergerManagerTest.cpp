#include "gui/widgets/registry/CGPEmergerManager.h"

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/decorations/CLQEmerger.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

class CGPEmergerManagerTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        m_owner = MakeRef<TestWidget>();
        m_seat = RefPtr<IGPWidgetSeatImpl>::Adopt(new IGPWidgetSeatImpl(m_owner.Get(), 1));
        m_manager = GetWidgetRegistry()->GetEmergerManager();
        ASSERT_NE(m_manager, nullptr);
    }

    RefPtr<TestWidget> m_owner;
    RefPtr<IGPWidgetSeatImpl> m_seat;
    CGPEmergerManager* m_manager = nullptr;
};

// A node per seat holds its emergers, each counted once; the last removal frees the node
// and the references.
TEST_F(CGPEmergerManagerTest, AddAndRemoveKeepOneNodePerSeat)
{
    auto first = MakeRef<CLQEmerger>(nullptr, 1u);
    auto second = MakeRef<CLQEmerger>(nullptr, 1u);
    EXPECT_TRUE(m_manager->Add(m_seat.Get(), first.Get()));
    EXPECT_TRUE(m_manager->Add(m_seat.Get(), second.Get()));
    EXPECT_TRUE(m_manager->Add(m_seat.Get(), first.Get())) << "already listed";
    EXPECT_EQ(m_manager->CountOf(m_seat.Get()), 2);
    EXPECT_EQ(CountOf(first.Get()), 2);
    m_manager->Remove(m_seat.Get(), first.Get());
    EXPECT_EQ(m_manager->CountOf(m_seat.Get()), 1);
    EXPECT_EQ(CountOf(first.Get()), 1);
    m_manager->Remove(m_seat.Get(), first.Get());
    m_manager->Remove(m_seat.Get(), second.Get());
    EXPECT_EQ(m_manager->CountOf(m_seat.Get()), 0);
    EXPECT_EQ(CountOf(second.Get()), 1);

    EXPECT_FALSE(m_manager->Add(nullptr, first.Get()));
    EXPECT_FALSE(m_manager->Add(m_seat.Get(), nullptr));
    m_manager->Remove(nullptr, first.Get());
    m_manager->Remove(m_seat.Get(), nullptr);
}

// A seat without a widget passes its display change (code 8, with the flag) to its
// emergers; with a widget, or without the flag, they hear nothing.
TEST_F(CGPEmergerManagerTest, AWidgetlessSeatTellsItsEmergersOfItsDisplay)
{
    auto first = MakeRef<CLQEmerger>(nullptr, 1u);
    auto second = MakeRef<CLQEmerger>(nullptr, 1u);
    ASSERT_TRUE(m_manager->Add(m_seat.Get(), first.Get()));
    ASSERT_TRUE(m_manager->Add(m_seat.Get(), second.Get()));

    m_seat->OnStateChanged(8, 0, 0);
    EXPECT_FALSE(first->IsHiddenBySeat()) << "without the flag";
    m_seat->OnStateChanged(8, 0, 2);
    EXPECT_TRUE(first->IsHiddenBySeat());
    EXPECT_TRUE(second->IsHiddenBySeat());

    m_manager->Notify(m_seat.Get(), 8, 2, 0);
    EXPECT_FALSE(first->IsHiddenBySeat());
    EXPECT_FALSE(second->IsHiddenBySeat());

    auto seated = MakeRef<TestWidget>();
    m_seat->SetWidget(seated.Get());
    m_seat->OnStateChanged(8, 0, 2);
    EXPECT_FALSE(first->IsHiddenBySeat()) << "the seat's widget hears it instead";
    m_seat->ClearChild();
    m_manager->RemoveSeat(m_seat.Get());
}

// A seat that goes drops its node, so its emergers are released and a later seat at the
// same address starts without them.
TEST_F(CGPEmergerManagerTest, ASeatThatGoesReleasesItsEmergers)
{
    auto emerger = MakeRef<CLQEmerger>(nullptr, 1u);
    IGPWidgetSeatBase* seat = m_seat.Get();
    ASSERT_TRUE(m_manager->Add(seat, emerger.Get()));
    EXPECT_EQ(CountOf(emerger.Get()), 2);
    m_seat.Reset();
    EXPECT_EQ(m_manager->CountOf(seat), 0);
    EXPECT_EQ(CountOf(emerger.Get()), 1);
}

// The registry frees the manager with the emergers it still lists.
TEST_F(CGPEmergerManagerTest, FreeingTheRegistryReleasesListedEmergers)
{
    auto emerger = MakeRef<CLQEmerger>(nullptr, 1u);
    ASSERT_TRUE(m_manager->Add(m_seat.Get(), emerger.Get()));
    FreeWidgetRegistry();
    EXPECT_EQ(CountOf(emerger.Get()), 1);
}

} // namespace
