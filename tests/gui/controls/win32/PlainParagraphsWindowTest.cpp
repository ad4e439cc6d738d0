// The kit's portable headers come before <windows.h>, whose GetObject macro would rename
// the value and bag operations they declare.
#include "gui/controls/support/ControlKit.h"
#include "gui/controls/text/CQuiStatic.h"
#include "gui/richtext/elements/RowHeaders.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "QUI/IQuiBuddy.h"
#include "QUI/IQuiStatic.h"
#include "WindowTestSupport.h"
#include "common/graphics/CGPRect.h"
#include "gui/controls/win32/ControlKitWindow.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ScreenCapture.h"

// Plain (not rich) multi-line statics in a real window, whose paragraphs carry the bullets,
// numbers and line spacing of their headers: the first paragraph's through the control's
// SetParagraphValue, the others' set on their line feeds.

namespace plain_paragraphs_window_test {

constexpr int32_t kHeight = 90;
constexpr int32_t kColumnWidth = 170;
constexpr int32_t kColumns = 3;
constexpr int32_t kWidth = kColumnWidth * kColumns;
// Bullets stand in the first 12 pixels of a column; the text follows a bullet ("A" or
// "AA." wide) and the 12-pixel gap, so at 19 pixels or more.
constexpr int32_t kBulletArea = 12;

struct Column
{
    const char* name;
    int32_t bullets[3]; // the paragraphs': the first through the control, the others on their line feeds
    int32_t spacing;    // the first header's line spacing
};

constexpr Column kColumnsShown[] = {
    {"numbered", {4, 4, 4}, 0},
    {"round bullets, spaced", {1, 1, 1}, 6},
    {"squares, the second paragraph plain", {2, 0, 2}, 0},
};

// The control on a ground of its own, as on a form (the window itself draws no ground);
// the ground is the control to place.
RefPtr<IQuiControl> OnGround(IQuiControl* control)
{
    RefPtr<IQuiControl> ground = MakeKitControl("background", "");
    if (auto* buddy = dynamic_cast<IQuiBuddy*>(ground.Get()))
        buddy->SetControl(control);
    return ground;
}

// Pixels of the rectangle that differ from the colour of its top-left pixel.
size_t InkIn(const std::vector<uint32_t>& pixels, const CGPRect& rect)
{
    const COLORREF ground = CapturedColourAt(pixels, kWidth, rect.left, rect.top);
    size_t count = 0;
    for (int32_t y = rect.top; y < rect.bottom; ++y)
        for (int32_t x = rect.left; x < rect.right; ++x)
            if (!IsNearScreenColour(CapturedColourAt(pixels, kWidth, x, y), ground))
                ++count;
    return count;
}

// The rows of the column that hold ink left of the text, as (first, last) pixel rows.
std::vector<std::pair<int32_t, int32_t>> BulletRows(const std::vector<uint32_t>& pixels, int32_t left)
{
    std::vector<std::pair<int32_t, int32_t>> rows;
    const COLORREF ground = CapturedColourAt(pixels, kWidth, left, 0);
    for (int32_t y = 0; y < kHeight; ++y) {
        bool ink = false;
        for (int32_t x = left; x < left + kBulletArea; ++x)
            ink = ink || !IsNearScreenColour(CapturedColourAt(pixels, kWidth, x, y), ground);
        if (!ink)
            continue;
        if (!rows.empty() && rows.back().second == y - 1)
            rows.back().second = y;
        else
            rows.emplace_back(y, y);
    }
    return rows;
}

// Three statics of three paragraphs each: numbered 1. 2. 3.; round bullets with 6 pixels of
// line spacing; squares on the first and last paragraphs, the plain second one between
// them without a bullet.
TEST(PlainParagraphsWindowTest, BulletsNumbersAndLineSpacingOfPlainParagraphsAreDrawn)
{
    UseKitPlatform();
    {
        ControlKitWindow window(RECT{60, 60, 60 + kWidth, 60 + kHeight});
        std::vector<RefPtr<IQuiControl>> statics;
        for (const Column& column : kColumnsShown) {
            RefPtr<IQuiControl> control = MakeKitControl("static", column.name);
            auto* text = dynamic_cast<IQuiStatic*>(control.Get());
            ASSERT_NE(text, nullptr);
            text->SetMultiLine(true);
            text->SetText("first item\nsecond item\nthird item");
            EXPECT_EQ(text->SetParagraphValue(column.bullets[0]), 0) << "no bullet before";
            auto* widget = dynamic_cast<CLQStaticText*>(WidgetFromControl(control.Get()));
            ASSERT_NE(widget, nullptr);
            CExTexter* texter = widget->GetTexter();
            auto* first = dynamic_cast<CExTextRowHeaderNormal*>(texter->GetFirstRowHeader());
            ASSERT_NE(first, nullptr);
            first->SetSpacing(0, column.spacing);
            int paragraph = 1;
            for (CSGPEntity* e = texter->GetTerminator()->GetNext(); !texter->IsTerminator(e);
                 e = e->GetNext())
                if (auto* lineFeed = dynamic_cast<CExTextLfNormal*>(e); lineFeed != nullptr && paragraph < 3)
                    lineFeed->SetBulletType(column.bullets[paragraph++]);
            statics.push_back(OnGround(control.Get()));
            window.Add(statics.back().Get(), kColumnWidth);
            statics.push_back(control);
        }

        std::vector<uint32_t> shown;
        RunStepsWhenSettled({[&] {
            shown = window.Capture();
            window.GetQuiWindow()->Close(0);
        }});
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);

        ASSERT_EQ(shown.size(), static_cast<size_t>(kWidth) * kHeight);
        EXPECT_TRUE(SavePngToTestResults("PlainParagraphsWindowTest", shown.data(), kWidth, kHeight));
        const std::vector<std::pair<int32_t, int32_t>> numbered = BulletRows(shown, 0);
        const std::vector<std::pair<int32_t, int32_t>> round = BulletRows(shown, kColumnWidth);
        const std::vector<std::pair<int32_t, int32_t>> squares = BulletRows(shown, 2 * kColumnWidth);
        ASSERT_EQ(numbered.size(), 3u) << "a number before each paragraph";
        ASSERT_EQ(round.size(), 3u) << "a bullet before each paragraph";
        ASSERT_EQ(squares.size(), 2u) << "the plain paragraph has no bullet";
        // The spaced column's bullets stand further apart, by the spacing between rows.
        const int32_t plainStep = numbered[1].first - numbered[0].first;
        EXPECT_GT(round[1].first - round[0].first, plainStep + 5);
        EXPECT_GT(round[2].first - round[1].first, plainStep + 5);
        EXPECT_EQ(squares[1].first - squares[0].first, 2 * plainStep) << "the square of the third row";
        // The text stands after each bullet and the gap: the columns just right of the
        // bullets hold no ink, the text right of them does.
        for (int32_t column = 0; column < kColumns; ++column) {
            SCOPED_TRACE(kColumnsShown[column].name);
            const int32_t left = column * kColumnWidth;
            EXPECT_EQ(InkIn(shown, CGPRect(left + kBulletArea + 1, 0, left + kBulletArea + 6, kHeight)), 0u);
            EXPECT_GT(InkIn(shown, CGPRect(left + kBulletArea + 6, 0, left + kColumnWidth, kHeight)), 100u);
        }
    }
    FreeWidgetRegistry();
}

} // namespace plain_paragraphs_window_test
