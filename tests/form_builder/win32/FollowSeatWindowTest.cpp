#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "form_builder/win32/DesignerSteps.h"
#include "form_builder/win32/FormBuilderTestHost.h"

// Named: the window tests of the folder are compiled as one unit.
namespace follow_seat_window_test {

using namespace designer_steps;

// Client coordinates of the 1280 x 1024 window the display gives.
// The palette: the third group's header (the first group open above it, the second shut)
// and its first tool, the box.
constexpr POINT kLayoutsHeader{60, 304};
constexpr POINT kBoxTool{40, 329};
// Below the control tree's rows: a drop there goes into the body root's control.
constexpr POINT kBelowRows{300, 600};
// The control tree's rows under the body root: 26 high from y 143, their icons at x 286.
constexpr POINT kFirstStaticRow{286, 156};
constexpr POINT kSecondStaticRow{286, 182};
constexpr POINT kThirdStaticRow{286, 208};
// The seats the second static may follow: the first and the third, in the tree's order.
constexpr int kFollowCount = 2;
// The grid's by-name fields, right of their texts, and the arrows of the seat it follows,
// in the last class of rows.
constexpr POINT kPropertyField{kGridValuesRight - 12, 280};
constexpr POINT kValueField{kGridValuesRight - 12, 303};
constexpr POINT kFollowWidthArrow{kGridValuesRight - 6, 349};
// "Fixed", "Subscribe" and "Consult" in the width's list of the 17 modes.
constexpr int kFixedItem = 0;
constexpr int kSubscribeItem = 13;
constexpr int kConsultItem = 14;
// The values of the width's row and of the row of the seat the width follows.
constexpr RECT kWidthValue{kGridValuesLeft, 136, kGridValuesRight - 12, 152};
constexpr RECT kFollowWidthValue{kGridValuesLeft, 342, kGridValuesRight - 12, 358};
// The last pixels of the width's display, left of its arrow: a caption cut short runs into
// them.
constexpr RECT kWidthValueEnd{kGridValuesRight - 20, 136, kGridValuesRight - 12, 152};
// Where the pointer rests, away from every row and field.
constexpr POINT kRestingPoint{900, 1003};
constexpr char kLongText[] = "A much longer label than the first";
// The surface's band that shows the box's row of statics, between the left ruler and the
// property pane.
constexpr RECT kStaticsBand{470, 120, 990, 180};

std::vector<uint32_t> Crop(const std::vector<uint32_t>& pixels, int width, const RECT& area)
{
    std::vector<uint32_t> part;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            part.push_back(pixels[static_cast<size_t>(y) * width + x] & 0xffffff);
    return part;
}

// The right end of the dark pixels in the area: where the row's last text ends; -1 when
// none shows.
int RightmostDark(const std::vector<uint32_t>& pixels, int width, const RECT& area)
{
    int rightmost = -1;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = std::max<int>(area.left, rightmost + 1); x < area.right; ++x)
            if (IsDark(pixels[static_cast<size_t>(y) * width + x]))
                rightmost = x;
    return rightmost;
}

// A user's run: a box on the body root and three statics in it, side by side; the first's
// text made long through the grid. The second static's width is set to "Fixed" (at 0): the
// surface shows it at once, as the screen stands, the third static moved up to the first.
// Then it is set to "Consult" and, from the list of the seats it may follow, to the first's:
// the surface shows at once the second static as wide as the first, and the list names the
// two statics it offers apart, though both are named "Static". The third static subscribes
// to the first and keeps its own width; the width's drop-down shows "Subscribe" whole. Leaving the form saves
// it; the designer started again shows, for the second static, the mode and the seat it follows as they were
// chosen, read back from the loaded form, and lays the second static out as wide as the
// first again and the third at its own width.
TEST(FollowSeatWindowTest, ASeatSetToFollowAnotherKeepsFollowingItAfterTheFormIsOpenedAgain)
{
    ASSERT_TRUE(Host().IsReady());
    ASSERT_FALSE(FreshRootWithAForm('f').empty());
    int width = 0;
    int height = 0;
    bool formChosen = false;
    bool modeChosen = false;
    std::vector<uint32_t> before;
    std::vector<uint32_t> fixed;
    std::vector<uint32_t> pickList;
    std::vector<uint32_t> followedAtOnce;
    std::vector<uint32_t> followed;
    std::vector<uint32_t> subscribed;
    bool fixedChosen = false;
    bool subscribeChosen = false;
    RECT list{};
    Host().RunDesigner([&](HWND window) {
        formChosen = ClickPlainRow(window, "follow_start");
        ClickClientPoint(window, kToolboxCheck.x, kToolboxCheck.y);
        ClickClientPoint(window, kLayoutsHeader.x, kLayoutsHeader.y);
        DragClientPoint(window, kBoxTool, kBodyRoot);
        for (int statics = 0; statics < 3; ++statics)
            DragClientPoint(window, kStaticTool, kBelowRows);
        ClickClientPoint(window, kToolboxCheck.x, kToolboxCheck.y);
        ClickClientPoint(window, kPropertyCheck.x, kPropertyCheck.y);
        ClickClientPoint(window, kFirstStaticRow.x, kFirstStaticRow.y);
        ReplaceFieldText(window, kPropertyField, "text");
        ReplaceFieldText(window, kValueField, kLongText);
        ClickClientPoint(window, kSecondStaticRow.x, kSecondStaticRow.y);
        MoveClientPoint(window, kRestingPoint.x, kRestingPoint.y);
        before = CaptureDesigner(window, "follow_before", &width, &height);
        fixedChosen = ChooseMode(window, kWidthArrow, kFixedItem);
        MoveClientPoint(window, kRestingPoint.x, kRestingPoint.y);
        fixed = CaptureScreenOf(window, "follow_fixed_at_once", width, height);
        modeChosen = ChooseMode(window, kWidthArrow, kConsultItem);
        ClickClientPoint(window, kFollowWidthArrow.x, kFollowWidthArrow.y);
        pickList = CaptureScreenOf(window, "follow_pick_list", width, height);
        list = OpenListRect(window);
        const int itemHeight = (list.bottom - list.top) / kFollowCount;
        if (itemHeight > 0)
            ClickClientPoint(window, list.left + 20, list.top + itemHeight / 2);
        MoveClientPoint(window, kRestingPoint.x, kRestingPoint.y);
        followedAtOnce = CaptureScreenOf(window, "follow_followed_at_once", width, height);
        followed = CaptureDesigner(window, "follow_followed", &width, &height);
        ClickClientPoint(window, kThirdStaticRow.x, kThirdStaticRow.y);
        subscribeChosen = ChooseMode(window, kWidthArrow, kSubscribeItem) &&
                          ChooseListItem(window, kFollowWidthArrow, 0, kFollowCount);
        MoveClientPoint(window, kRestingPoint.x, kRestingPoint.y);
        subscribed = CaptureDesigner(window, "follow_subscribed", &width, &height);
        // The folder's row: leaving the page saves the form.
        ClickFolderRow(window, "follow_saved");
    });
    ASSERT_TRUE(formChosen);
    ASSERT_TRUE(fixedChosen && modeChosen && subscribeChosen) << "the width's lists opened";
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(fixed.empty());
    ASSERT_FALSE(followedAtOnce.empty());
    ASSERT_FALSE(followed.empty());
    const int rowEnd = RightmostDark(before, width, kStaticsBand);
    ASSERT_GT(rowEnd, kStaticsBand.left) << "the statics show on the surface";
    EXPECT_LT(RightmostDark(fixed, width, kStaticsBand), rowEnd - 15)
        << "the second static, fixed at 0, leaves the row at once";
    const int followedEnd = RightmostDark(followed, width, kStaticsBand);
    EXPECT_GT(followedEnd, rowEnd + 50) << "the second static is as wide as the long first one";
    EXPECT_EQ(RightmostDark(followedAtOnce, width, kStaticsBand), followedEnd)
        << "the surface showed the followed width at once";
    EXPECT_EQ(RightmostDark(subscribed, width, kStaticsBand), followedEnd)
        << "the subscribing third static keeps its own width";
    EXPECT_GT(CountDark(subscribed, width, kWidthValue), 10) << "Subscribe is shown";
    EXPECT_EQ(CountDark(subscribed, width, kWidthValueEnd), 0) << "and whole, clear of the arrow";
    EXPECT_GT(list.bottom - list.top, 10) << "the list of seats to follow opened";
    EXPECT_GT(CountDark(pickList, width, list), 20) << "it names the seats";
    const LONG itemHeight = (list.bottom - list.top) / kFollowCount;
    EXPECT_NE(
        Crop(pickList, width, RECT{list.left, list.top, list.right, list.top + itemHeight}),
        Crop(pickList, width, RECT{list.left, list.top + itemHeight, list.right, list.top + 2 * itemHeight}))
        << "the two statics, both named \"Static\", show apart";
    EXPECT_NE(Crop(followed, width, kWidthValue), Crop(before, width, kWidthValue)) << "Consult is shown";
    EXPECT_GT(CountDark(followed, width, kFollowWidthValue), 10) << "the seat followed is named";
    EXPECT_EQ(CountDark(before, width, kFollowWidthValue), 0);

    std::vector<uint32_t> reopened;
    Host().RunDesigner([&](HWND window) {
        if (!ClickPlainRow(window, "follow_reopen_start"))
            return;
        ClickClientPoint(window, kPropertyCheck.x, kPropertyCheck.y);
        ClickClientPoint(window, kSecondStaticRow.x, kSecondStaticRow.y);
        MoveClientPoint(window, kRestingPoint.x, kRestingPoint.y);
        reopened = CaptureDesigner(window, "follow_reopened", &width, &height);
    });
    ASSERT_FALSE(reopened.empty());
    EXPECT_EQ(Crop(reopened, width, kWidthValue), Crop(followed, width, kWidthValue)) << "still Consult";
    EXPECT_EQ(Crop(reopened, width, kFollowWidthValue), Crop(followed, width, kFollowWidthValue))
        << "still following the first static";
    EXPECT_EQ(RightmostDark(reopened, width, kStaticsBand), followedEnd)
        << "the loaded second static is laid out as wide as the first, the third at its own width";
}

} // namespace follow_seat_window_test
