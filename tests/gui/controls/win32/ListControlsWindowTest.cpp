// The kit's portable headers come before <windows.h>, whose GetObject macro would rename
// the value and bag operations they declare.
#include "gui/controls/support/ControlKit.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDValueList.h"
#include "GP/IGPWidgetPlacer.h"
#include "QUI/IQuiControlEvent.h"
#include "QUI/IQuiTable.h"
#include "QUI/IQuiTree.h"
#include "QUI/IQuiTreeList.h"
#include "QUI/IQuiWindow.h"
#include "QUI/IQuiWordbox.h"
#include "WindowTestSupport.h"
#include "gui/controls/win32/ControlKitWindow.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ScreenCapture.h"

// A tree of button faces and a table of faces in a real window, made by kind name through
// the toolkit object, clicked through the real loop.

namespace {

constexpr int32_t kListWidth = 240;
constexpr int32_t kListHeight = 120;
// Face colours are packed as alpha, blue, green, red from the top byte down, so 0xFFFF0000 is a
// blue face and is looked up on screen as RGB(0, 0, 255).
constexpr uint32_t kGrey = 0xFF808080;
constexpr uint32_t kSubNodeFace = 0xFF00FF00;     // green
constexpr uint32_t kTableButtonFace = 0xFF00FFFF; // yellow

// Keeps each click's id and sender in arrival order. Both vectors grow by one per click, so the
// same index in each means the same click. A null record is stored as a null sender, which the
// test then reports.
class ClickRecorder final : public IQuiControlEvent
{
public:
    // The value is the clicked button's id.
    bool OnClick(int32_t value, QuiEventRecord* record, IBDPropBag*) override
    {
        values.push_back(value);
        senders.push_back(record != nullptr ? record->sender : nullptr);
        return false;
    }

    std::vector<int32_t> values;
    std::vector<IQuiControl*> senders;
};

// An inclusive pixel rectangle that starts inside out, so the first matching pixel sets all four
// edges. right stays -1 until then, which is what Found tests. Check Found before using a centre:
// an empty box gives (INT32_MAX - 1) / 2 = 1073741823, far outside the window.
struct Box
{
    int32_t left = INT32_MAX;
    int32_t top = INT32_MAX;
    int32_t right = -1;
    int32_t bottom = -1;

    bool Found() const { return right >= 0; }
    int32_t CentreX() const { return (left + right) / 2; }
    int32_t CentreY() const { return (top + bottom) / 2; }
};

// The bounds of the pixels near the colour, in the captured client area.
Box FindColour(const std::vector<uint32_t>& pixels, COLORREF colour)
{
    // One box covers all matches, even separate areas, so a colour meant as a click target must
    // appear in one place only. Otherwise the centre could land between the areas.
    Box box;
    for (int32_t y = 0; y < kListHeight; ++y) {
        for (int32_t x = 0; x < kListWidth; ++x) {
            if (!IsNearScreenColour(CapturedColourAt(pixels, kListWidth, x, y), colour))
                continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

// The face goes into held and the button is returned, so the caller keeps a reference to both. The
// id is the value OnClick is expected to report.
RefPtr<IQuiControl> MakeButton(uint32_t face, int32_t id, std::vector<RefPtr<IQuiControl>>* held)
{
    RefPtr<IQuiControl> button = MakeKitControl("button", "b");
    held->push_back(MakeKitFace(face));
    dynamic_cast<IQuiControlY*>(button.Get())->SetControl(held->back().Get());
    button->SetID(id);
    return button;
}

// Builds the controls, then lets the steps capture the window, find two buttons by colour and
// click them. The drawing and the recorded clicks are checked only after Show returns.
TEST(ListControlsWindowTest, ATreeOfButtonsAndATableOfFacesDrawAndClickThroughTheLoop)
{
    UseKitPlatform();
    {
        // This inner block makes the window and controls go away before FreeWidgetRegistry runs at
        // the end of the test.
        ControlKitWindow window(RECT{60, 60, 60 + kListWidth, 60 + kListHeight});
        std::vector<RefPtr<IQuiControl>> held;
        ClickRecorder clicks;

        RefPtr<IQuiControl> treeControl = MakeKitControl("tree", "tree");
        auto* tree = dynamic_cast<IQuiTree*>(treeControl.Get());
        ASSERT_NE(tree, nullptr);
        tree->SetGap(6);
        std::vector<RefPtr<IQuiControl>> buttons;
        for (int32_t id = 1; id <= 3; ++id)
            buttons.push_back(MakeButton(0xFFFF0000, id, &held));
        IGPWidgetSeat* first = tree->AddItem(buttons[0].Get(), nullptr, false);
        tree->AddItem(buttons[1].Get(), nullptr, false);
        tree->AddItem(buttons[2].Get(), nullptr, false);
        // Green is used for this button alone, so the colour search finds exactly the child node.
        // The node above it must be expanded for the child to be drawn.
        buttons.push_back(MakeButton(kSubNodeFace, 4, &held));
        ASSERT_NE(tree->AddItem(buttons[3].Get(), first, false), nullptr);
        tree->SetItemExpanded(first, true);

        // Filled row by row through the table's proxy, a new one per row; the last cell
        // holds a button.
        RefPtr<IBDValueList> counts = KitArguments({KitInt(0), KitInt(3)});
        RefPtr<IQuiControl> tableControl = MakeKitControl("table", "table", counts.Get());
        auto* table = dynamic_cast<IQuiTable*>(tableControl.Get());
        ASSERT_NE(table, nullptr);
        // This must stay the last entry of buttons until the GetControl check below, because the
        // cell loop and that check both reach it through buttons.back().
        buttons.push_back(MakeButton(kTableButtonFace, 5, &held));
        for (int32_t row = 0; row < 2; ++row) {
            auto proxy = RefPtr<IQuiControl>::Adopt(dynamic_cast<IQuiControl*>(table->ReservedD()));
            RefPtr<IBDValueList> proxyArgument = KitArguments({KitObject(proxy.Get())});
            // Only the leading "0 " is compared here, so the rest of the result may vary, while
            // the cell calls below must return exactly "0 0".
            ASSERT_EQ(KitCall(tableControl.Get(), "AddItem", proxyArgument.Get()).substr(0, 2), "0 ");
            for (int32_t column = 0; column < 3; ++column) {
                // Red falls on the diagonal, cells (0, 0) and (1, 1). Cell (1, 2) takes the yellow
                // button instead of a face.
                held.push_back(MakeKitFace(row == column ? 0xFF0000FF : kGrey));
                IQuiControl* cell = row == 1 && column == 2 ? buttons.back().Get() : held.back().Get();
                RefPtr<IBDValueList> cellArgument = KitArguments({KitObject(cell)});
                ASSERT_EQ(KitCall(proxy.Get(), "additem", cellArgument.Get()), "0 0");
            }
        }
        // Confirms that a cell filled through the proxy can be read from the table itself, with
        // row and column counted from zero.
        ASSERT_EQ(table->GetControl(1, 2), buttons.back().Get());
        for (const RefPtr<IQuiControl>& button : buttons)
            button->AddEventHandler(&clicks, 0, 2, false);
        // The tree takes x 0 to 119 and the table 120 to 239, together the full kListWidth. The
        // background sample and the table position check below rely on this split.
        window.Add(treeControl.Get(), 120);
        window.Add(tableControl.Get(), 120);

        std::vector<uint32_t> shown;
        Box subNode;
        Box tableButton;
        // The steps are set up before Show because they act on the window while it is up. Closing
        // is a step of its own, so the clicks are dealt with first.
        RunStepsWhenSettled({
            [&] {
                shown = window.Capture();
                subNode = FindColour(shown, RGB(0, 255, 0));
                tableButton = FindColour(shown, RGB(255, 255, 0));
                // A missing button is not clicked here. The Found assertions after the loop report
                // it, so the window still closes normally.
                if (subNode.Found())
                    window.ClickAt(subNode.CentreX(), subNode.CentreY());
                if (tableButton.Found())
                    window.ClickAt(tableButton.CentreX(), tableButton.CentreY());
            },
            [&] { window.GetQuiWindow()->Close(0); },
        });
        // A fallback for a loop that hangs: it closes with 99, so the check for 0 below tells a
        // normal finish from a forced one.
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);

        ASSERT_EQ(shown.size(), static_cast<size_t>(kListWidth) * kListHeight);
        EXPECT_TRUE(SavePngToTestResults("ListControlsWindowTest", shown.data(), kListWidth, kListHeight));
        // The three top buttons share one colour, so this box spans them all and its left edge is
        // that of the leftmost.
        const Box topButtons = FindColour(shown, RGB(0, 0, 255));
        ASSERT_TRUE(subNode.Found()) << "the open node's child is drawn";
        ASSERT_TRUE(topButtons.Found());
        EXPECT_GE(subNode.left - topButtons.left, 13) << "the child stands in by the tree's indent";
        // Walks the pixel row through the child's centre, from the top buttons' left edge up to
        // the child. Pixel (119, 119), the bottom right corner of the tree's area, serves as the
        // background, and one differing pixel is enough.
        bool connector = false;
        for (int32_t x = topButtons.left; x < subNode.left && !connector; ++x) {
            const COLORREF seen = CapturedColourAt(shown, kListWidth, x, subNode.CentreY());
            connector = !IsNearScreenColour(seen, CapturedColourAt(shown, kListWidth, 119, kListHeight - 1));
        }
        EXPECT_TRUE(connector) << "a connector leads to the child";
        ASSERT_TRUE(tableButton.Found());
        EXPECT_GT(tableButton.left, 120) << "the table stands right of the tree";
        EXPECT_TRUE(FindColour(shown, RGB(128, 128, 128)).Found()) << "the table's grey faces";
        // Comparing the whole vector also catches extra, repeated or swapped clicks: the child was
        // clicked first, then the table button.
        EXPECT_EQ(clicks.values, (std::vector<int32_t>{4, 5})) << "OnClick with each button's id";
        for (IQuiControl* sender : clicks.senders)
            EXPECT_NE(sender, nullptr);
        // The recorder is a local passed by plain pointer, and the window, declared before it, is
        // destroyed after it. The handlers therefore have to come off here.
        for (const RefPtr<IQuiControl>& button : buttons)
            button->RemoveEventHandler(&clicks);
    }
    FreeWidgetRegistry();
}

constexpr int32_t kSheetWidth = 240;
constexpr int32_t kSheetHeight = 160;

RefPtr<IQuiControl> MakeSheetWord(const char* text)
{
    RefPtr<IQuiControl> word = MakeKitControl("wordbox", "w");
    dynamic_cast<IQuiWordbox*>(word.Get())->SetText(text);
    return word;
}

// Whether the rectangle of the capture holds both light and dark pixels: a word box's text.
bool ShowsText(const std::vector<uint32_t>& pixels, const CGPRect& rect)
{
    // The channel sum is compared with three times a level: above 480 is light, below 288 is dark.
    // Mid grey, 3 * 128 = 384, is neither, while pure blue at 255 counts as dark. The rectangle is
    // clipped to the capture, so one wholly outside gives false.
    bool light = false;
    bool dark = false;
    for (int32_t y = std::max(rect.top, 0); y < std::min(rect.bottom, kSheetHeight); ++y) {
        for (int32_t x = std::max(rect.left, 0); x < std::min(rect.right, kSheetWidth); ++x) {
            const COLORREF colour = CapturedColourAt(pixels, kSheetWidth, x, y);
            const int sum = GetRValue(colour) + GetGValue(colour) + GetBValue(colour);
            light = light || sum > 3 * 160;
            dark = dark || sum < 3 * 96;
        }
    }
    return light && dark;
}

// A property sheet as an application lays it out: two headed columns, two open class rows
// of two property rows each, a caption and a value text per row.
TEST(ListControlsWindowTest, ATreeListShowsItsHeadersRowsAndTexts)
{
    UseKitPlatform();
    {
        ControlKitWindow window(RECT{60, 60, 60 + kSheetWidth, 60 + kSheetHeight});
        std::vector<RefPtr<IQuiControl>> held;
        // Each text with its column; the class captions are column 0 of a top row.
        std::vector<std::pair<RefPtr<IQuiControl>, int32_t>> words;
        RefPtr<IQuiControl> listControl = MakeKitControl("treelist", "pl");
        auto* list = dynamic_cast<IQuiTreeList*>(listControl.Get());
        ASSERT_NE(list, nullptr);
        held.push_back(MakeKitFace(0xFFFF0000)); // blue
        ASSERT_TRUE(list->SetColumnControl(0, held.back().Get()));
        // The first column is fixed at 90 pixels, the boundary that the header and value checks
        // below use.
        dynamic_cast<IGPWidgetPlacer*>(list->GetColumnSeat(0))->SetHorzMode(1, 90);
        held.push_back(MakeKitFace(0xFF00FFFF)); // yellow
        ASSERT_TRUE(list->SetColumnControl(1, held.back().Get()));
        const char* const kClasses[] = {"Seat", "Widget"};
        const char* const kProperties[][2][2] = {{{"Width", "fill"}, {"Height", "fixed"}},
                                                 {{"Id", "12"}, {"Name", "caption"}}};
        for (int32_t group = 0; group < 2; ++group) {
            IGPWidgetSeat* classRow = list->AddRow(static_cast<IGPWidgetSeat*>(nullptr));
            // The -1 marks a class caption, so the checks below skip the indent and second column
            // tests for it and only require its row to be lower than the last.
            words.emplace_back(MakeSheetWord(kClasses[group]), -1);
            list->SetCellControl(classRow, 0, words.back().first.Get());
            list->SetRowExpanded(classRow, true);
            for (const auto& property : kProperties[group]) {
                IGPWidgetSeat* row = list->AddRow(classRow);
                for (int32_t column = 0; column < 2; ++column) {
                    words.emplace_back(MakeSheetWord(property[column]), column);
                    list->SetCellControl(row, column, words.back().first.Get());
                    ASSERT_EQ(list->GetCellControl(row, column), words.back().first.Get());
                }
            }
        }
        window.Add(listControl.Get(), kSheetWidth);

        std::vector<uint32_t> shown;
        // Sized up front so that the step can write by index; places[i] belongs to words[i].
        std::vector<CGPRect> places(words.size()); // asked while the window stands
        RunStepsWhenSettled({
            [&] {
                shown = window.Capture();
                // The rectangles are read in the same step as the capture, so they describe the
                // layout that the pixels show.
                for (size_t index = 0; index < words.size(); ++index)
                    WidgetFromControl(words[index].first.Get())->GetRectInWindow(nullptr, &places[index]);
                window.GetQuiWindow()->Close(0);
            },
        });
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);

        ASSERT_EQ(shown.size(), static_cast<size_t>(kSheetWidth) * kSheetHeight);
        EXPECT_TRUE(SavePngToTestResults("TreeListWindowTest", shown.data(), kSheetWidth, kSheetHeight));
        // Scans one pixel row inside the headers. A colour counts only on its own side of x = 90,
        // so swapped headers would fail both checks.
        bool blueHeader = false;
        bool yellowHeader = false;
        for (int32_t x = 0; x < kSheetWidth; ++x) {
            const COLORREF colour = CapturedColourAt(shown, kSheetWidth, x, 4);
            blueHeader = blueHeader || (x < 90 && IsNearScreenColour(colour, RGB(0, 0, 255)));
            yellowHeader = yellowHeader || (x >= 90 && IsNearScreenColour(colour, RGB(255, 255, 0)));
        }
        EXPECT_TRUE(blueHeader) << "the first column's header";
        EXPECT_TRUE(yellowHeader) << "the second column's header, right of the first column";
        int32_t previousTop = 9; // below the headers
        // Relies on the order in which words was filled: Seat, Width, fill, Height, fixed, then
        // the Widget group likewise. Tops must strictly increase from one caption to the next.
        for (size_t index = 0; index < words.size(); ++index) {
            SCOPED_TRACE(dynamic_cast<IQuiWordbox*>(words[index].first.Get())->GetText());
            const CGPRect& place = places[index];
            const int32_t column = words[index].second;
            EXPECT_GT(place.Height(), 0);
            EXPECT_TRUE(ShowsText(shown, place));
            // A value was added right after its caption, so index - 1 is that caption: "fill" at 2
            // is compared with "Width" at 1. It shares the caption's row, so previousTop is left
            // alone.
            if (column == 1) {
                EXPECT_GE(place.left, 90) << "in the second column";
                EXPECT_EQ(place.top, places[index - 1].top) << "beside its caption";
                continue;
            }
            EXPECT_GT(place.top, previousTop) << "each row below the one before";
            previousTop = place.top;
            if (column == 0) {
                // places[0] is the "Seat" caption, and the property rows of both classes are
                // measured against it.
                EXPECT_GT(place.left, places[0].left) << "a property row stands in from its class";
            }
        }
    }
    FreeWidgetRegistry();
}

} // namespace
