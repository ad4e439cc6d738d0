#include "gui/painting/overlays/IGPSitterInImpl.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "gui/painting/support/SpySurface.h"

#include <gtest/gtest.h>

namespace {

using Calls = SpySurface::Calls;
using Order = IGPSitterInImpl::ReplayOrder;

// A set whose recordings each set one pixel at (key, 0): the replay shows whose drawing
// it holds.
class IGPSitterInImplTest : public testing::Test
{
protected:
    void Record(intptr_t key, const CGPRect& rect = CGPRect(0, 0, 10, 10))
    {
        set->BeginRecord(nullptr, key, &rect);
        Draw(key);
        set->EndRecord(nullptr, key, nullptr);
    }
    // Draws the key's pixel on the current surface; false when there is none.
    bool Draw(intptr_t key)
    {
        IGPSurface* surface = set->GetCurrentSurface();
        if (surface == nullptr)
            return false;
        surface->SetPixel(static_cast<int>(key), 0, 0xFF000000u | static_cast<uint32_t>(key));
        return true;
    }
    static std::string Pixel(intptr_t key)
    {
        char text[48];
        std::snprintf(text, sizeof text, "SetPixel %d,0,%08X", static_cast<int>(key),
                      0xFF000000u | static_cast<unsigned>(key));
        return text;
    }
    Calls Replay(Order order)
    {
        SpySurface spy;
        set->ReplayAll(&spy, order);
        return spy.calls;
    }

    RefPtr<IGPSitterInImpl> set = MakeRef<IGPSitterInImpl>();
};

TEST_F(IGPSitterInImplTest, ReplaysNewestOrOldestFirstAndKeepsItsOrder)
{
    Record(1);
    Record(2);
    Record(3);
    const Calls oldestFirst{Pixel(1), Pixel(2), Pixel(3)};
    const Calls newestFirst{Pixel(3), Pixel(2), Pixel(1)};
    EXPECT_EQ(Replay(Order::OldestFirst), oldestFirst);
    EXPECT_EQ(Replay(Order::NewestFirst), newestFirst);
    EXPECT_EQ(Replay(Order::NewestFirst), newestFirst);
    EXPECT_EQ(Replay(Order::OldestFirst), oldestFirst);
    set->ReplayAll(nullptr, Order::OldestFirst);
    EXPECT_EQ(set->GetCurrentSurface(), nullptr);
}

// Recording a key again replaces its drawing and rectangle where it stands in the list.
TEST_F(IGPSitterInImplTest, RecordingAKeyAgainReplacesItsDrawingInPlace)
{
    Record(1, CGPRect(0, 0, 10, 10));
    Record(2, CGPRect(5, 5, 8, 8));
    Record(3, CGPRect(1, 1, 2, 2));
    const CGPRect again(20, 20, 30, 30);
    set->BeginRecord(nullptr, 2, &again);
    set->GetCurrentSurface()->FillRect(0, 0, 1, 1, nullptr);
    set->EndRecord(nullptr, 2, nullptr);
    EXPECT_EQ(Replay(Order::NewestFirst), (Calls{Pixel(3), "FillRect 0,0,1,1,null", Pixel(1)}));
    CGPRect bounds(-1, -1, -1, -1);
    set->GetBounds(&bounds);
    EXPECT_EQ(bounds, CGPRect(0, 0, 30, 30));
}

TEST_F(IGPSitterInImplTest, BoundsOfAnEmptySetLeaveTheRectangle)
{
    CGPRect bounds(1, 2, 3, 4);
    set->GetBounds(&bounds);
    EXPECT_EQ(bounds, CGPRect(1, 2, 3, 4));
    set->GetBounds(nullptr);
    Record(7, CGPRect(0, 0, 10, 10));
    Record(8, CGPRect(20, 20, 30, 30));
    set->GetBounds(&bounds);
    EXPECT_EQ(bounds, CGPRect(0, 0, 30, 30));
}

// Recordings nest: ending one returns to the recording open around it, never to a
// recording that is merely older.
TEST_F(IGPSitterInImplTest, EndRecordReturnsToTheOuterOpenRecording)
{
    Record(1);
    const CGPRect rect(0, 0, 1, 1);
    set->BeginRecord(nullptr, 2, &rect);
    set->EndRecord(nullptr, 2, nullptr);
    EXPECT_EQ(set->GetCurrentSurface(), nullptr);

    set->BeginRecord(nullptr, 4, &rect);
    IGPSurface* four = set->GetCurrentSurface();
    set->BeginRecord(nullptr, 5, &rect);
    EXPECT_NE(set->GetCurrentSurface(), four);
    set->EndRecord(nullptr, 5, nullptr);
    EXPECT_EQ(set->GetCurrentSurface(), four);
    set->EndRecord(nullptr, 4, nullptr);
    EXPECT_EQ(set->GetCurrentSurface(), nullptr);
    set->EndRecord(nullptr, 4, nullptr);
    EXPECT_EQ(set->GetCurrentSurface(), nullptr);

    // Key 1 is older than 3 and 2: recorded inside an open 3, it returns to 3.
    set->BeginRecord(nullptr, 3, &rect);
    IGPSurface* three = set->GetCurrentSurface();
    set->BeginRecord(nullptr, 1, &rect);
    EXPECT_TRUE(Draw(1));
    set->EndRecord(nullptr, 1, nullptr);
    EXPECT_EQ(set->GetCurrentSurface(), three);
    EXPECT_TRUE(Draw(3));
    set->EndRecord(nullptr, 3, nullptr);
    // Each drawing went to its own key: 5, 4 and 2 hold none.
    EXPECT_EQ(Replay(Order::NewestFirst), (Calls{Pixel(3), Pixel(1)}));
}

TEST_F(IGPSitterInImplTest, EndRecordWithNothingOpenDoesNothing)
{
    set->EndRecord(nullptr, 1, nullptr);
    EXPECT_EQ(set->GetCurrentSurface(), nullptr);
    Record(1);
    set->EndRecord(nullptr, 1, nullptr);
    EXPECT_EQ(Replay(Order::NewestFirst), Calls{Pixel(1)});
}

TEST_F(IGPSitterInImplTest, RemoveForgetsTheKeyAndClosesItsRecording)
{
    Record(1);
    Record(2);
    set->Remove(9);
    EXPECT_EQ(Replay(Order::NewestFirst), (Calls{Pixel(2), Pixel(1)}));

    // The key being recorded inside an open 3: 3 is current again.
    const CGPRect rect(0, 0, 1, 1);
    set->BeginRecord(nullptr, 3, &rect);
    IGPSurface* three = set->GetCurrentSurface();
    set->BeginRecord(nullptr, 1, &rect);
    set->Remove(1);
    EXPECT_EQ(set->GetCurrentSurface(), three);
    EXPECT_TRUE(Draw(3));
    set->EndRecord(nullptr, 3, nullptr);
    EXPECT_EQ(set->GetCurrentSurface(), nullptr);
    EXPECT_EQ(Replay(Order::OldestFirst), (Calls{Pixel(2), Pixel(3)}));

    // With no recording around it: nothing is current.
    set->BeginRecord(nullptr, 2, &rect);
    set->Remove(2);
    EXPECT_EQ(set->GetCurrentSurface(), nullptr);
    EXPECT_EQ(Replay(Order::OldestFirst), Calls{Pixel(3)});
}

// Many open recordings and many keys; the last release frees them all (LeakSanitizer).
TEST_F(IGPSitterInImplTest, TenThousandKeysAreFreedWithTheSet)
{
    const CGPRect rect(0, 0, 1, 1);
    for (intptr_t key = 0; key < 10000; ++key) {
        set->BeginRecord(nullptr, key, &rect);
        EXPECT_TRUE(Draw(key));
    }
    set->BeginRecord(nullptr, INTPTR_MIN, nullptr);
    set->BeginRecord(nullptr, INTPTR_MAX, &rect);
    CGPRect bounds;
    set->GetBounds(&bounds);
    EXPECT_EQ(bounds, CGPRect(0, 0, 1, 1));
    set->EndRecord(nullptr, 0, nullptr);
    set->EndRecord(nullptr, 0, nullptr);
    EXPECT_NE(set->GetCurrentSurface(), nullptr);
    set.Reset();
}

TEST(IGPSitterInImplObjectTest, IsCountedFromOneReference)
{
    RefPtr<IGPSitterInImpl> set = MakeRef<IGPSitterInImpl>();
    ASSERT_TRUE(set);
    set->AddRef();
    EXPECT_EQ(set->Release(), 1);
    RefPtr<IGPSitterIn> asInterface = set;
    set.Reset();
    EXPECT_EQ(asInterface->GetCurrentSurface(), nullptr);
}

} // namespace
