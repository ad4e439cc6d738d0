#include "gui/widgets/cursor/CWidgetCursorPlayer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/support/TestTimerPublisher.h"
#include "gui/painting/support/FakeImages.h"
#include "gui/painting/support/NullWindow.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// A platform window whose publisher ticks by hand; it logs the cursors set on it as their
// standard number or the name of their image.
class CursorWindow final : public NullWindow
{
public:
    IEVPublisher* GetPublisher() override { return &publisher; }
    void SetCursorImage(const CGPCursor* cursor) override
    {
        IGPImage* image = static_cast<IGPImage*>(static_cast<IBDDataObject*>(cursor->GetObject()));
        set.push_back(image != nullptr ? std::string(image->GetName())
                                       : std::to_string(cursor->GetStandard()));
    }

    TestTimerPublisher publisher;
    std::vector<std::string> set;
};

// A named bitmap that identifies itself as one, with frames of its own.
class CursorImage final : public FakeBitmap
{
public:
    CursorImage(const char* name, int delay) : FakeBitmap("IGPBitmap"), m_name(name), m_delay(delay) {}
    const char* GetObjectId(char*, uint32_t, uint32_t) override { return "IGPBitmap_1_cursor@qxvsoft.com"; }
    const char* GetName() override { return m_name.c_str(); }
    int GetDelay() override { return m_delay; }
    int GetImageCount() override { return frames.empty() ? 1 : static_cast<int>(frames.size()); }
    IGPImage* GetFrame(int index) override
    {
        return index >= 0 && index < static_cast<int>(frames.size()) ? frames[index].Get() : nullptr;
    }
    // Frames "<name>0", "<name>1", ...
    void AddFrames(int count)
    {
        for (int i = 0; i < count; ++i)
            frames.push_back(MakeRef<CursorImage>((m_name + std::to_string(i)).c_str(), 0));
    }

    std::vector<RefPtr<CursorImage>> frames;

private:
    std::string m_name;
    int m_delay;
};

uint32_t PeriodOf(CWidgetCursorPlayer& player)
{
    uint32_t period = 0;
    return player.Find(CWidgetPlayTimer::kPlayTimerId, nullptr, &period) ? period : 0;
}

void TickTwice(CursorWindow& window, uint64_t from)
{
    window.publisher.Tick(from);
    window.publisher.Tick(from + 121);
}

TEST(CWidgetCursorPlayerTest, AStandardCursorIsSetWithoutATimer)
{
    CursorWindow window;
    CWidgetCursorPlayer player;
    CGPCursor hand;
    hand.SetStandard(3);
    player.Play(&window, hand);
    EXPECT_EQ(window.set, (std::vector<std::string>{"3"}));
    EXPECT_EQ(PeriodOf(player), 0u);
    EXPECT_FALSE(player.IsSubscribed());
    EXPECT_EQ(player.GetWindow(), &window);
}

TEST(CWidgetCursorPlayerTest, AnImageOfOneFrameIsSetOnceAndNeverStepped)
{
    CursorWindow window;
    auto image = MakeRef<CursorImage>("still", 50);
    CWidgetCursorPlayer player;
    player.Play(&window, CGPCursor(image.Get()));
    TickTwice(window, 1000);
    EXPECT_EQ(window.set, (std::vector<std::string>{"still"}));
    EXPECT_EQ(PeriodOf(player), 0u);
}

TEST(CWidgetCursorPlayerTest, AnAnimatedImageStepsItsFramesEvery120Ms)
{
    CursorWindow window;
    auto image = MakeRef<CursorImage>("busy", 10); // raised to 30, then to the player's 120
    image->AddFrames(4);
    {
        CWidgetCursorPlayer player;
        player.Play(&window, CGPCursor(image.Get()));
        EXPECT_EQ(PeriodOf(player), 120u);
        EXPECT_EQ(CountOf(image.Get()), 2);
        window.publisher.Tick(1000); // arms
        for (uint64_t tick = 1121; tick <= 1121 + 3 * 121; tick += 121)
            window.publisher.Tick(tick);
        window.publisher.Tick(1121 + 3 * 121 + 60); // not yet a period
        EXPECT_EQ(window.set, (std::vector<std::string>{"busy", "busy1", "busy2", "busy3", "busy0"}));
        EXPECT_EQ(player.GetFrameIndex(), 0u);

        // Stopping: no more steps, frame 0, the arrow.
        window.publisher.Tick(2000);
        EXPECT_EQ(player.GetFrameIndex(), 1u);
        player.Stop(&window);
        EXPECT_EQ(player.GetFrameIndex(), 0u);
        EXPECT_EQ(PeriodOf(player), 0u);
        EXPECT_FALSE(player.IsSubscribed());
        window.publisher.Tick(3000);
        EXPECT_EQ(window.set.back(), "0");
        EXPECT_EQ(window.set.size(), 7u);
        player.Stop(nullptr);
        EXPECT_EQ(window.set.size(), 7u);
    }
    EXPECT_EQ(CountOf(image.Get()), 1); // the destructor let the cursor go
    EXPECT_EQ(window.publisher.count, 1);
}

TEST(CWidgetCursorPlayerTest, PlayingWithoutAWindowStoresTheCursorOnly)
{
    CursorWindow window;
    auto image = MakeRef<CursorImage>("busy", 200);
    image->AddFrames(2);
    CWidgetCursorPlayer player;
    player.Play(&window, CGPCursor(image.Get()));
    EXPECT_EQ(PeriodOf(player), 200u);
    player.Play(nullptr, CGPCursor(image.Get())); // stops the timer, keeps the cursor
    EXPECT_EQ(PeriodOf(player), 0u);
    EXPECT_EQ(player.GetCursor().GetObject(), image.Get());
    EXPECT_EQ(window.set, (std::vector<std::string>{"busy"}));
    player.OnTimer(1, 5000); // no window: nothing
    EXPECT_EQ(player.GetFrameIndex(), 0u);
}

// Objects that are no images, and images answering no frames or no interval, never step.
TEST(CWidgetCursorPlayerTest, ObjectsWithoutFramesOrIntervalAreSetAndNotPlayedAmiss)
{
    CursorWindow window;
    auto noFrames = MakeRef<CursorImage>("none", 100);
    auto noInterval = MakeRef<CursorImage>("fast", 0);
    noInterval->AddFrames(3);
    CWidgetCursorPlayer player;
    player.Play(&window, CGPCursor(noFrames.Get()));
    noFrames->frames.clear(); // answers 1 through the fake; step guards read it again
    EXPECT_EQ(PeriodOf(player), 0u);
    player.Play(&window, CGPCursor(noInterval.Get()));
    EXPECT_EQ(PeriodOf(player), 120u);
    noInterval->frames.clear(); // the count drops under two while playing
    TickTwice(window, 1000);
    EXPECT_EQ(window.set, (std::vector<std::string>{"none", "fast"}));
}

} // namespace
