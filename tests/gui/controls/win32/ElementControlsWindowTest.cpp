// The kit's portable headers come before <windows.h>, whose GetObject macro would rename
// the value and bag operations they declare.
#include "GP/IGPPainterLink.h"
#include "GP/IGPSimpleFontStyle.h"
#include "GP/IGPStyleFactory.h"
#include "GP/IGPWidgetPlacer.h"
#include "QUI/IQuiLink.h"
#include "QUI/IQuiMediaPlayer.h"
#include "QUI/IQuiModular.h"
#include "QUI/IQuiPages.h"
#include "QUI/IQuiPicture.h"
#include "QUI/IQuiSeparator.h"
#include "QUI/IQuiSitter.h"
#include "common/graphics/CGPFont.h"
#include "gui/controls/elements/CQuiModular.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/controls/win32/SolidTestBitmap.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PaintingTextEngine.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiControlEvent.h"
#include "QUI/IQuiWindow.h"
#include "WindowTestSupport.h"
#include "gui/controls/win32/ControlKitWindow.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "platform_win32/win32/support/PngWriter.h"

// The element controls in a real window: a separator, a picture of a test bitmap, a modular
// counter, two faces joined by a link, a button inside a sitter mirrored into a sitter-in, a
// media player playing three frames and pages around a face, made by kind name through the
// toolkit object and driven through the real loop.

// A namespace of its own: the window tests are compiled in batches.
namespace element_controls_window {

class ClickCounter final : public IQuiControlEvent
{
public:
    bool OnClick(int32_t, QuiEventRecord*, IBDPropBag*) override
    {
        ++clicks;
        return false;
    }
    int clicks = 0;
};

// The columns of the row, left to right, and the window around them.
constexpr int32_t kSeparatorWidth = 20;
constexpr int32_t kPictureWidth = 40;
constexpr int32_t kModularWidth = 40;
constexpr int32_t kFaceWidth = 20;
constexpr int32_t kLinkWidth = 20;
constexpr int32_t kSitterWidth = 40;
constexpr int32_t kSitterInWidth = 20;
constexpr int32_t kPlayerWidth = 40;
constexpr int32_t kPagesWidth = 60;
constexpr int32_t kWidth = kSeparatorWidth + kPictureWidth + kModularWidth + 2 * kFaceWidth + kLinkWidth +
                           kSitterWidth + kSitterInWidth + kPlayerWidth + kPagesWidth;
constexpr int32_t kHeight = 80;

// Within a few steps on each channel: the back end's bitmap path rounds its colours.
bool IsNear(COLORREF got, COLORREF expected)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((got >> shift) & 0xFF);
        const int b = static_cast<int>((expected >> shift) & 0xFF);
        if (a - b > 4 || b - a > 4)
            return false;
    }
    return true;
}

// Whether any pixel of the columns [left, right) is near the colour.
bool ColumnsShow(const std::vector<uint32_t>& pixels, int32_t left, int32_t right, COLORREF colour)
{
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = left; x < right; ++x)
            if (IsNear(CapturedColourAt(pixels, kWidth, x, y), colour))
                return true;
    return false;
}

// Whether any pixel of the columns differs from the window's background at the point.
bool ColumnsDraw(const std::vector<uint32_t>& pixels, int32_t left, int32_t right, COLORREF background)
{
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = left; x < right; ++x)
            if (!IsNear(CapturedColourAt(pixels, kWidth, x, y), background))
                return true;
    return false;
}

TEST(ElementControlsWindowTest, TheElementControlsDrawMirrorAndPlayInARealWindow)
{
    UseKitPlatform();
    {
        ControlKitWindow window(RECT{60, 60, 60 + kWidth, 60 + kHeight});
        RefPtr<IQuiControl> separator = MakeKitControl("separator", "line");
        auto* line = dynamic_cast<IQuiSeparator*>(separator.Get());
        line->SetDirection(1);
        line->SetLength(true, 4);
        line->SetLength(false, 60);

        RefPtr<IQuiControl> picture = MakeKitControl("picture", "red");
        RefPtr<IGPBitmap> red = RefPtr<IGPBitmap>::Adopt(new SolidTestBitmap(30, 30, 0xFFFF0000));
        dynamic_cast<IQuiPicture*>(picture.Get())->SetImage(red.Get());

        RefPtr<IQuiControl> counter =
            RefPtr<IQuiControl>::Adopt(CQuiModular<PaintingTextEngine>::Create(nullptr));
        auto* modular = dynamic_cast<IQuiModular*>(counter.Get());
        modular->SetModular(10);
        modular->Start(true, true, 100);

        RefPtr<IQuiControl> left = MakeKitFace(0xFF00FF00);
        RefPtr<IQuiControl> right = MakeKitFace(0xFF00FF00);
        RefPtr<IQuiControl> linkControl = MakeKitControl("link", "join");
        auto* link = dynamic_cast<IQuiLink*>(linkControl.Get());
        link->SetFirstControl(left.Get());
        link->SetSecondControl(right.Get());

        RefPtr<IQuiControl> sitter = MakeKitControl("sitter", "mirrored");
        RefPtr<IQuiControl> button = MakeKitControl("button", "ok");
        RefPtr<IQuiControl> buttonFace = MakeKitFace(0xFF00FFFF); // yellow: faces take 0xAABBGGRR
        dynamic_cast<IQuiControlY*>(button.Get())->SetControl(buttonFace.Get());
        dynamic_cast<IQuiControlY*>(sitter.Get())->SetControl(button.Get());
        RefPtr<IQuiControl> mirror = MakeKitControl("sitter_in", "mirror");
        dynamic_cast<IQuiSitter*>(sitter.Get())
            ->AddSitterIn(dynamic_cast<IQuiSitterIn*>(mirror.Get())->GetSitterIn());
        ClickCounter clicks;
        button->AddEventHandler(&clicks, 0, 2, false);

        RefPtr<IQuiControl> player = MakeKitControl("media_player", "frames");
        RefPtr<FakeBitmap> film = RefPtr<FakeBitmap>::Adopt(new FakeBitmap("IGPBitmap"));
        film->width = film->height = 30;
        const uint32_t frameColours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
        std::vector<RefPtr<IGPBitmap>> frames;
        for (uint32_t colour : frameColours) {
            frames.push_back(RefPtr<IGPBitmap>::Adopt(new SolidTestBitmap(30, 30, colour, 300)));
            film->frames.push_back(frames.back().Get());
        }
        auto* media = dynamic_cast<IQuiMediaPlayer*>(player.Get());
        media->SetFrames(film.Get(), 0);

        RefPtr<IQuiControl> pages = MakeKitControl("pages", "preview");
        RefPtr<IQuiControl> paged = MakeKitFace(0xFFFF00FF); // magenta
        dynamic_cast<IQuiPages*>(pages.Get())->SetControl(paged.Get());

        window.Add(separator.Get(), kSeparatorWidth);
        window.Add(picture.Get(), kPictureWidth);
        window.Add(counter.Get(), kModularWidth);
        window.Add(left.Get(), kFaceWidth);
        window.Add(linkControl.Get(), kLinkWidth);
        window.Add(right.Get(), kFaceWidth);
        window.Add(sitter.Get(), kSitterWidth);
        window.Add(mirror.Get(), kSitterInWidth);
        window.Add(player.Get(), kPlayerWidth);
        window.Add(pages.Get(), kPagesWidth);
        // The linked faces stand 20 pixels tall, so that the line between them is on the
        // captured part of the window.
        for (IQuiControl* face : {left.Get(), right.Get()})
            dynamic_cast<IGPWidgetPlacer*>(face->GetSeat())->SetVertMode(kModeFixed, 20);
        // The painter the link finds in the window, white for the test.
        auto* linkPainter = dynamic_cast<IGPPainterLink*>(link->GetPainter());
        ASSERT_NE(linkPainter, nullptr);
        const uint32_t linkColour = linkPainter->GetColor();
        linkPainter->SetColor(0xFFFFFFFF);
        media->Play();

        constexpr int32_t kSeparatorAt = 0;
        constexpr int32_t kPictureAt = kSeparatorAt + kSeparatorWidth;
        constexpr int32_t kModularAt = kPictureAt + kPictureWidth;
        constexpr int32_t kLinkAt = kModularAt + kModularWidth + kFaceWidth;
        constexpr int32_t kSitterAt = kLinkAt + kLinkWidth + kFaceWidth;
        constexpr int32_t kMirrorAt = kSitterAt + kSitterWidth;
        constexpr int32_t kPlayerAt = kMirrorAt + kSitterInWidth;
        constexpr int32_t kPagesAt = kPlayerAt + kPlayerWidth;

        std::vector<uint32_t> shown[3];
        CGPRect linked; // the first face in the window, asked while the window stands
        std::string counted[2];
        // The player's frame as the window shows it, read without drawing the window again; -1
        // for none.
        const auto playerFrame = [&] {
            const std::vector<uint32_t> pixels = CaptureClient(window.Handle(), kWidth, kHeight);
            const COLORREF frames[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
            for (int frame = 0; frame < 3; ++frame)
                if (ColumnsShow(pixels, kPlayerAt, kPlayerAt + kPlayerWidth, frames[frame]))
                    return frame;
            return -1;
        };
        int frameAtSecond = -1;
        // The counter and the player step by their own timers, which is the behaviour here: the
        // last capture waits for both to have stepped, with no limit but the hang stop.
        RunStepsWhenSettled({
            [&] {
                shown[0] = window.Capture();
                WidgetFromControl(left.Get())->GetRectInWindow(nullptr, &linked);
                counted[0] = std::to_string(modular->GetCurrValue());
                window.ClickAt(kSitterAt + kSitterWidth / 2, kHeight / 2);
            },
            [&] {
                shown[1] = window.Capture();
                frameAtSecond = playerFrame();
                RunInLoopWhen(
                    [&] {
                        return std::to_string(modular->GetCurrValue()) != counted[0] &&
                               playerFrame() != frameAtSecond;
                    },
                    [&] {
                        RunStepsWhenSettled({[&] {
                            shown[2] = window.Capture();
                            counted[1] = std::to_string(modular->GetCurrValue());
                            media->Stop();
                            modular->Stop();
                            window.GetQuiWindow()->Close(0);
                        }});
                    });
            },
        });
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);
        linkPainter->SetColor(linkColour);
        button->RemoveEventHandler(&clicks);

        for (const std::vector<uint32_t>& pixels : shown)
            ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth) * kHeight);
        EXPECT_TRUE(SavePngToTestResults("ElementControlsWindowTest", shown[2].data(), kWidth, kHeight));

        // The window's own colour where nothing draws: the bottom of the link's column.
        const COLORREF background = CapturedColourAt(shown[0], kWidth, kLinkAt + kLinkWidth / 2, kHeight - 2);
        EXPECT_TRUE(ColumnsDraw(shown[0], kSeparatorAt, kSeparatorAt + kSeparatorWidth, background))
            << "the separator's line";
        EXPECT_TRUE(ColumnsShow(shown[0], kPictureAt, kPictureAt + kPictureWidth, RGB(255, 0, 0)))
            << "the picture's bitmap";
        ASSERT_GT(linked.bottom, 0);
        ASSERT_LT(linked.bottom, kHeight);
        EXPECT_TRUE(IsNear(
            CapturedColourAt(shown[0], kWidth, kLinkAt + kLinkWidth / 2, (linked.top + linked.bottom) / 2),
            RGB(255, 255, 255)))
            << "the link's line between the faces";
        EXPECT_TRUE(ColumnsShow(shown[0], kSitterAt, kSitterAt + kSitterWidth, RGB(255, 255, 0)))
            << "the button inside the sitter";
        EXPECT_TRUE(ColumnsShow(shown[0], kMirrorAt, kMirrorAt + kSitterInWidth, RGB(255, 255, 0)))
            << "the sitter-in shows the button scaled";
        EXPECT_TRUE(ColumnsShow(shown[0], kPagesAt, kPagesAt + kPagesWidth, RGB(255, 0, 255)))
            << "the paged face";
        EXPECT_EQ(clicks.clicks, 1) << "OnClick through the real loop";
        EXPECT_NE(counted[0], counted[1]) << "the counter stepped on its timer";

        // The player shows one of its frames at each capture, and not always the same one.
        std::vector<int> frameShown;
        const COLORREF frameScreen[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
        for (const std::vector<uint32_t>& pixels : shown) {
            int found = -1;
            for (int frame = 0; frame < 3; ++frame)
                if (ColumnsShow(pixels, kPlayerAt, kPlayerAt + kPlayerWidth, frameScreen[frame]))
                    found = frame;
            frameShown.push_back(found);
        }
        EXPECT_NE(frameShown[0], -1);
        EXPECT_TRUE(frameShown[0] != frameShown[1] || frameShown[1] != frameShown[2])
            << "the frames change over time";
    }
    FreeWidgetRegistry();
}

// A counter given a font style of its own draws its number in it: red, large and bold on
// the window's black, its style standing on the window's style stack while it draws.
TEST(ElementControlsWindowTest, ACounterDrawsInItsOwnStyle)
{
    UseKitPlatform();
    IQXVGui* gui = GetToolkitObject();
    {
        constexpr int32_t kCounterWidth = 80;
        constexpr int32_t kCounterHeight = 40;
        ControlKitWindow window(RECT{60, 60, 60 + kCounterWidth, 60 + kCounterHeight});
        RefPtr<IQuiControl> counter = RefPtr<IQuiControl>::Adopt(gui->CreateModular("count"));
        auto* modular = dynamic_cast<IQuiModular*>(counter.Get());
        ASSERT_NE(modular, nullptr);
        modular->SetModular(100);
        modular->SetCurrValue(87);
        RefPtr<IGPSimpleFontStyle> style =
            RefPtr<IGPSimpleFontStyle>::Adopt(gui->GetStyleFactory()->CreateSimpleFontStyle());
        style->GetFont()->SetTextColor(0xFF0000FF); // red on the screen
        style->GetFont()->SetSize(20);
        style->GetFont()->SetBold(true);
        modular->SetFontStyle(style.Get());
        window.Add(counter.Get(), kCounterWidth);

        std::vector<uint32_t> shown;
        EXPECT_EQ(window.ShowAndCapture(&shown), 0);
        ASSERT_EQ(shown.size(), static_cast<size_t>(kCounterWidth) * kCounterHeight);
        EXPECT_TRUE(SavePngToTestResults("ElementControlsWindowTest-counter-style", shown.data(),
                                         kCounterWidth, kCounterHeight));
        size_t red = 0;
        int32_t top = kCounterHeight;
        int32_t bottom = 0;
        for (int32_t y = 0; y < kCounterHeight; ++y) {
            for (int32_t x = 0; x < kCounterWidth; ++x) {
                const COLORREF colour = CapturedColourAt(shown, kCounterWidth, x, y);
                if (GetRValue(colour) > 160 && GetGValue(colour) < 80 && GetBValue(colour) < 80) {
                    ++red;
                    top = std::min(top, y);
                    bottom = std::max(bottom, y + 1);
                }
            }
        }
        EXPECT_GT(red, 40u) << "the number \"88\" in the style's red";
        EXPECT_GE(bottom - top, 12) << "at the style's size";
        modular->SetFontStyle(nullptr);
    }
    FreeWidgetRegistry();
}

} // namespace element_controls_window
