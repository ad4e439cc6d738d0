// The kit's portable headers come before <windows.h>, whose GetObject macro would rename
// the value and bag operations they declare.
#include "BD/IBDValue.h"
#include "gui/controls/richtext/CQuiRichEdit.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/controls/table/CQuiRichTable.h"
#include "gui/controls/table/CQuiRichTableRange.h"
#include "gui/controls/text/CQuiEdit.h"
#include "gui/controls/text/CQuiStatic.h"
#include "gui/painting/painters/CLQBackgroundPainterDefault.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/richtext/document/CExParagraphFormat.h"
#include "gui/richtext/editor/CExEditState.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/grid/CExTableCell.h"
#include "gui/richtext/grid/CExTableCellTexter.h"
#include "gui/richtext/grid/CExTableRange.h"
#include "gui/richtext/grid/CExTableRanges.h"
#include "gui/richtext/grid/input/CExTableEditState.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPWidgetPlacer.h"
#include "QUI/IQuiBuddy.h"
#include "QUI/IQuiControlEvent.h"
#include "QUI/IQuiControlX.h"
#include "QUI/IQuiControlY.h"
#include "QUI/IQuiEdit.h"
#include "QUI/IQuiRichEdit.h"
#include "QUI/IQuiRichTable.h"
#include "QUI/IQuiStatic.h"
#include "WindowTestSupport.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPFont.h"
#include "common/text/CLQString.h"
#include "gui/controls/win32/ControlKitWindow.h"
#include "gui/controls/win32/WordInOneRun.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/focus/CLQFocuser.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ScreenCapture.h"

// A static, an edit, a rich edit whose value is a text with a bold word and a rich table in
// a real window, in a row, each in a focuser on a background of its own as on a form (the
// window itself draws no ground): a posted click makes a table cell current, and "abc" is
// typed into the edit, focused by a posted click, through the real loop; the rich edit and
// the table's current cell, which take typed text as well, keep theirs.

namespace text_controls_window_test {

constexpr int32_t kHeight = 90;
constexpr int32_t kStaticWidth = 80;
constexpr int32_t kEditLeft = kStaticWidth;
constexpr int32_t kEditWidth = 100;
constexpr int32_t kRichLeft = kEditLeft + kEditWidth;
constexpr int32_t kRichWidth = 130;
constexpr int32_t kTableLeft = kRichLeft + kRichWidth;
constexpr int32_t kTableWidth = 230;
constexpr int32_t kWidth = kTableLeft + kTableWidth;

// The table's geometry, fixed so that cells sit at known pixels: headers, then three rows
// of three columns, of which the corner cell (2, 2) stays empty.
constexpr int8_t kRowHeader = 24;
constexpr int8_t kColumnHeader = 18;
constexpr uint16_t kRowHeight = 22;
constexpr uint16_t kColumnWidth = 60;
constexpr int32_t kClickedRow = 1;
constexpr int32_t kClickedColumn = 1;

struct TableCellPixels
{
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// The cell in window pixels, shrunk by the inset: 2 leaves its grid lines out.
TableCellPixels TableCellInside(int32_t row, int32_t column, int32_t inset = 2)
{
    const int32_t left = kTableLeft + kRowHeader + column * kColumnWidth;
    const int32_t top = kColumnHeader + row * kRowHeight;
    return {left + inset, top + inset, left + kColumnWidth - inset, top + kRowHeight - inset};
}

// Pixels of the column range that differ from the colour of the range's top-left pixel:
// the ink drawn over the control's ground.
size_t InkIn(const std::vector<uint32_t>& pixels, int32_t left, int32_t right)
{
    const COLORREF ground = CapturedColourAt(pixels, kWidth, left + 1, 1);
    size_t count = 0;
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = left; x < std::min(right, kWidth); ++x)
            if (!IsNearScreenColour(CapturedColourAt(pixels, kWidth, x, y), ground))
                ++count;
    return count;
}

// Pixels inside the cell that differ from the cell's own ground (its top-left inner pixel).
size_t InkInCell(const std::vector<uint32_t>& pixels, int32_t row, int32_t column)
{
    const TableCellPixels cell = TableCellInside(row, column);
    const COLORREF ground = CapturedColourAt(pixels, kWidth, cell.left, cell.top);
    size_t count = 0;
    for (int32_t y = cell.top; y < cell.bottom; ++y)
        for (int32_t x = cell.left; x < cell.right; ++x)
            if (!IsNearScreenColour(CapturedColourAt(pixels, kWidth, x, y), ground))
                ++count;
    return count;
}

// Pixels of the cell shrunk by the inset (0: its lines included) that changed between the
// two captures.
size_t ChangedInCell(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after, int32_t row,
                     int32_t column, int32_t inset)
{
    const TableCellPixels cell = TableCellInside(row, column, inset);
    size_t count = 0;
    for (int32_t y = cell.top; y < cell.bottom; ++y)
        for (int32_t x = cell.left; x < cell.right; ++x)
            if (!IsNearScreenColour(CapturedColourAt(after, kWidth, x, y),
                                    CapturedColourAt(before, kWidth, x, y)))
                ++count;
    return count;
}

std::string TexterText(CExTexter* texter)
{
    CLQString text;
    const char* gathered = texter != nullptr ? texter->GetTextOf(text) : nullptr;
    return gathered != nullptr ? gathered : "";
}

// The controls side by side in a row, each the width given and the full height. Each stands
// in a focuser on a ground of its own, as on a form: a ground's seat answers no key or text,
// so the typed letters must find the focused field among fields that all take text. The
// focusers and grounds are held in *parts.
RefPtr<IQuiControl> TextFormOnGrounds(const std::vector<std::pair<IQuiControl*, int32_t>>& controls,
                                      std::vector<RefPtr<IQuiControl>>* parts)
{
    RefPtr<IQuiControl> row = MakeKitBox();
    CLKLayoutBox* box = KitBoxOf(row.Get());
    box->SetDirection(0);
    for (const auto& [control, width] : controls) {
        RefPtr<IQuiControl> focuser = MakeKitControl("focuser", "");
        RefPtr<IQuiControl> ground = MakeKitControl("background", "");
        auto* single = dynamic_cast<IQuiControlY*>(focuser.Get());
        auto* buddy = dynamic_cast<IQuiBuddy*>(ground.Get());
        if (single == nullptr || buddy == nullptr)
            continue;
        single->SetControl(control);
        buddy->SetControl(focuser.Get());
        if (auto* seat = dynamic_cast<IGPWidgetPlacer*>(focuser->GetSeat())) {
            seat->SetHorzMode(7, 0);
            seat->SetVertMode(7, 0);
        }
        if (IGPWidgetSeatImpl* seat = box->InsertChild(WidgetFromControl(ground.Get()), false)) {
            seat->SetHorzMode(1, width);
            seat->SetVertMode(7, 0);
        }
        parts->push_back(focuser);
        parts->push_back(ground);
    }
    return row;
}

bool FocuserHolds(IQuiControl* focuser)
{
    auto* widget = dynamic_cast<CLQFocuser*>(WidgetFromControl(focuser));
    return widget != nullptr && widget->HoldsFocus();
}

// The rectangles of the table's selection, as (top, left, bottom, right) cell indexes.
std::vector<CGPRect> SelectedCells(IQuiRichTable* table)
{
    std::vector<CGPRect> cells;
    IQuiRichTableRange* selection = table->GetSelection();
    if (selection == nullptr)
        return cells;
    const CExTableRanges* ranges = CQuiRichTableRangeImpl::RangesOf(selection);
    for (CExTableRange* range = ranges != nullptr ? ranges->First() : nullptr; range != nullptr;
         range = ranges->Next(range))
        cells.push_back(range->GetCells());
    selection->Release();
    return cells;
}

TEST(TextControlsWindowTest, TextsDrawTypedCharactersReachTheFocusedEditAndAClickSelectsACell)
{
    UseKitPlatform();
    {
        ControlKitWindow window(RECT{60, 60, 60 + kWidth, 60 + kHeight});
        RefPtr<IQuiControl> label = MakeKitControl("static", "label");
        RefPtr<IQuiControl> field = MakeKitControl("edit", "field");
        RefPtr<IQuiControl> rich = MakeKitControl("rich_edit", "rich");
        RefPtr<IQuiControl> grid = MakeKitControl("rich_table", "grid");
        auto* richEdit = dynamic_cast<IQuiRichEdit*>(rich.Get());
        auto* table = dynamic_cast<IQuiRichTable*>(grid.Get());
        ASSERT_NE(richEdit, nullptr);
        ASSERT_NE(table, nullptr);
        dynamic_cast<IQuiStatic*>(label.Get())->SetText("Label");

        table->SetRowHeaderSize(kRowHeader);
        table->SetColumnHeaderSize(kColumnHeader);
        table->SetDefaultRowHeight(kRowHeight);
        table->SetDefaultColumnWidth(kColumnWidth);
        const char* const texts[3][3] = {
            {"Name", "Qty", "Cost"}, {"Pens", "12", "3.40"}, {"Ink", "2", nullptr}};
        for (int32_t row = 0; row < 3; ++row)
            for (int32_t column = 0; column < 3; ++column)
                if (texts[row][column] != nullptr)
                    table->SetCellText(row, column, texts[row][column]);

        std::vector<RefPtr<IQuiControl>> parts;
        RefPtr<IQuiControl> row = TextFormOnGrounds({{label.Get(), kStaticWidth},
                                                     {field.Get(), kEditWidth},
                                                     {rich.Get(), kRichWidth},
                                                     {grid.Get(), kTableWidth}},
                                                    &parts);
        ASSERT_EQ(parts.size(), 8u);
        window.Add(row.Get(), kWidth);
        auto* tableMouser = dynamic_cast<CLQRichTableGridMouser*>(WidgetFromControl(grid.Get()));
        ASSERT_NE(tableMouser, nullptr);
        auto* tableWidget = dynamic_cast<CLQRichTableGrid*>(tableMouser->GetInnerWidget());
        ASSERT_NE(tableWidget, nullptr);
        CExTable* cells = &tableWidget->GetGrid();

        auto* richWidget = dynamic_cast<CLQRichEditText*>(
            dynamic_cast<CLQRichEditMouser*>(WidgetFromControl(rich.Get()))->GetEdit());
        auto* editWidget = dynamic_cast<CLQEditText*>(
            dynamic_cast<CLQEditTextMouser*>(WidgetFromControl(field.Get()))->GetEdit());
        ASSERT_NE(richWidget, nullptr);
        ASSERT_NE(editWidget, nullptr);

        const TableCellPixels clicked = TableCellInside(kClickedRow, kClickedColumn);
        std::vector<uint32_t> blank;
        std::vector<uint32_t> selected;
        std::vector<uint32_t> shown;
        std::vector<CGPRect> selectedBeforeClick;
        std::vector<CGPRect> selectedAfterClick;
        bool currentBeforeClick = true;
        bool currentAfterClick = false;
        const auto clickedIsCurrent = [&] {
            CExTableEditState* current = GetEditState();
            return current != nullptr && current->GetGrid() == cells &&
                   current->IsCurrent(cells, cells->GetCell(kClickedRow, kClickedColumn, false));
        };
        bool bold = false;
        bool editFocused = false;
        bool tableFocused = true;
        RunStepsWhenSettled({
            [&] {
                blank = window.Capture();
                // The rich text set as the control's value, its last word made bold once the
                // window has laid the rich edit out.
                RefPtr<IBDValue> richText = KitText("plain bold");
                rich->SetValue(richText.Get());
                CWidgetKeyEvent record(nullptr, 1, nullptr, nullptr);
                record.state.enabled = 1;
                richWidget->OnKey(0x7f000023, 0, 1, &record); // End
                for (int i = 0; i < 4; ++i)
                    richWidget->OnKey(0x7f000025, 0x20, 1, &record);
                bold = richEdit->SetSelectionBold(true) == 1;
                richWidget->OnKey(0x7f000023, 0, 1, &record); // End: the word shows unselected
                selectedBeforeClick = SelectedCells(table);
                currentBeforeClick = clickedIsCurrent();
                window.ClickAt((clicked.left + clicked.right) / 2, (clicked.top + clicked.bottom) / 2);
            },
            [&] {
                selectedAfterClick = SelectedCells(table);
                currentAfterClick = clickedIsCurrent();
                selected = window.Capture();
                window.ClickAt(kEditLeft + 20, kHeight / 2);
            },
            [&] {
                for (WPARAM letter : {'a', 'b', 'c'})
                    ::PostMessageW(window.Handle(), WM_CHAR, letter, 1);
            },
            [&] {
                editFocused = FocuserHolds(parts[2].Get());
                tableFocused = FocuserHolds(parts[6].Get());
                shown = window.Capture();
                window.GetQuiWindow()->Close(0);
            },
        });
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);

        ASSERT_EQ(shown.size(), static_cast<size_t>(kWidth) * kHeight);
        ASSERT_EQ(selected.size(), shown.size());
        ASSERT_EQ(blank.size(), shown.size());
        EXPECT_TRUE(SavePngToTestResults("TextControlsWindowTest", shown.data(), kWidth, kHeight));
        EXPECT_TRUE(
            SavePngToTestResults("TextControlsWindowTest_cell_selected", selected.data(), kWidth, kHeight));

        CExTexter* typed = editWidget->GetTexter();
        EXPECT_EQ(TexterText(typed), "abc") << "typed through the real loop";
        CExEditState* state = typed->GetEditState();
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->GetCaret().GetElement(), typed->GetTail()) << "the caret after the last letter";

        EXPECT_TRUE(editFocused) << "the click focused the edit";
        EXPECT_FALSE(tableFocused) << "the table lost the focus its cell's click gave it";
        EXPECT_TRUE(bold);
        bool boldFound = false;
        CExTexter* richText = richWidget->GetTexter();
        for (CSGPEntity* e = richText->GetTerminator()->GetNext(); !richText->IsTerminator(e);
             e = e->GetNext())
            boldFound = boldFound || e->GetKind() == kExKindFontBold;
        EXPECT_TRUE(boldFound);
        EXPECT_EQ(TexterText(richText), "plain bold");

        // A press on a cell makes it the current cell and leaves no range selected beside it.
        EXPECT_FALSE(currentBeforeClick);
        EXPECT_TRUE(currentAfterClick) << "the clicked cell is current";
        EXPECT_TRUE(selectedBeforeClick.empty());
        EXPECT_TRUE(selectedAfterClick.empty());
        EXPECT_EQ(TexterText(cells->GetCell(kClickedRow, kClickedColumn, false)->GetTexter()), "12")
            << "the typed letters went to the focused edit alone";

        EXPECT_GT(InkIn(shown, 0, kStaticWidth), 20u) << "the static's text";
        EXPECT_GT(InkIn(shown, kEditLeft, kRichLeft), InkIn(blank, kEditLeft, kRichLeft) + 20)
            << "the typed text";
        EXPECT_GT(InkIn(shown, kRichLeft, kTableLeft), InkIn(blank, kRichLeft, kTableLeft) + 40)
            << "the rich text";
        for (int32_t row = 0; row < 3; ++row)
            for (int32_t column = 0; column < 3; ++column) {
                if (texts[row][column] != nullptr)
                    EXPECT_GT(InkInCell(blank, row, column), 8u)
                        << "the text of cell " << row << ", " << column;
                else
                    EXPECT_EQ(InkInCell(blank, row, column), 0u)
                        << "the empty cell " << row << ", " << column;
            }
        EXPECT_GT(ChangedInCell(blank, selected, kClickedRow, kClickedColumn, 0), 40u)
            << "the current cell shows";
        // The frame spills a pixel over the corners of the cells around it; their insides stay.
        EXPECT_EQ(ChangedInCell(blank, selected, 2, 0, 2), 0u) << "a cell beside it stays as it was";
    }
    FreeWidgetRegistry();
}

// The ink of the rectangle over the ground colour, cut to the box the ink takes: each row of
// the box as a string with '#' where a pixel differs from the ground and '.' elsewhere.
std::vector<std::string> InkBoxOver(const std::vector<uint32_t>& pixels, const CGPRect& rect, COLORREF ground)
{
    int32_t top = rect.bottom;
    int32_t bottom = rect.top - 1;
    int32_t first = rect.right;
    int32_t last = rect.left - 1;
    for (int32_t y = rect.top; y < rect.bottom; ++y)
        for (int32_t x = rect.left; x < rect.right; ++x)
            if (!IsNearScreenColour(CapturedColourAt(pixels, kWidth, x, y), ground)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                first = std::min(first, x);
                last = std::max(last, x);
            }
    std::vector<std::string> box;
    for (int32_t y = top; y <= bottom; ++y) {
        std::string row;
        for (int32_t x = first; x <= last; ++x)
            row += IsNearScreenColour(CapturedColourAt(pixels, kWidth, x, y), ground) ? '.' : '#';
        box.push_back(row);
    }
    return box;
}

// The ink of a column range over the range's ground (its pixel at x left + 1, y 1).
std::vector<std::string> InkBox(const std::vector<uint32_t>& pixels, int32_t left, int32_t right)
{
    return InkBoxOver(pixels, CGPRect(left, 0, right, kHeight),
                      CapturedColourAt(pixels, kWidth, left + 1, 1));
}

// The lines of ink of the rectangle over its ground (its top-left pixel), from the top down:
// each run of pixel rows with ink, apart from the next by a row without, as its ink box.
std::vector<std::vector<std::string>> InkLines(const std::vector<uint32_t>& pixels, const CGPRect& rect)
{
    const COLORREF ground = CapturedColourAt(pixels, kWidth, rect.left, rect.top);
    const auto inked = [&](int32_t y) {
        for (int32_t x = rect.left; x < rect.right; ++x)
            if (!IsNearScreenColour(CapturedColourAt(pixels, kWidth, x, y), ground))
                return true;
        return false;
    };
    std::vector<std::vector<std::string>> lines;
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
        if (!inked(y))
            continue;
        const int32_t top = y;
        while (y < rect.bottom && inked(y))
            ++y;
        lines.push_back(InkBoxOver(pixels, CGPRect(rect.left, top, rect.right, y), ground));
    }
    return lines;
}

// A word typed into an edit through the real loop is drawn as the surface draws the whole
// word in one run, and as the same word set into a static: letter for letter at the same
// places, evenly, not apart wherever a letter's ink reaches past its advance ("ty ped").
// The edit gives the focus back to the static's field before the capture, so no caret stands
// beside the word.
TEST(TextControlsWindowTest, AWordTypedIntoAnEditIsDrawnAsItsRunAndAsTheSameWordInAStatic)
{
    UseKitPlatform();
    {
        // Letters whose ink reaches past their advances: a bar, tails, overhangs.
        constexpr const char* kWords[] = {"typed", "Wavy", "jiffy"};
        constexpr int32_t kFieldWidth = kWidth / 2;
        for (const char* word : kWords) {
            SCOPED_TRACE(word);
            ControlKitWindow window(RECT{60, 60, 60 + kWidth, 60 + kHeight});
            RefPtr<IQuiControl> label = MakeKitControl("static", "label");
            RefPtr<IQuiControl> field = MakeKitControl("edit", "field");
            dynamic_cast<IQuiStatic*>(label.Get())->SetText(word);
            std::vector<RefPtr<IQuiControl>> parts;
            RefPtr<IQuiControl> row =
                TextFormOnGrounds({{label.Get(), kFieldWidth}, {field.Get(), kFieldWidth}}, &parts);
            window.Add(row.Get(), kWidth);
            auto* editWidget = dynamic_cast<CLQEditText*>(
                dynamic_cast<CLQEditTextMouser*>(WidgetFromControl(field.Get()))->GetEdit());
            ASSERT_NE(editWidget, nullptr);

            std::vector<uint32_t> shown;
            RunStepsWhenSettled({
                [&] { window.ClickAt(kFieldWidth + 20, kHeight / 2); },
                [&] {
                    for (const char* letter = word; *letter != '\0'; ++letter)
                        ::PostMessageW(window.Handle(), WM_CHAR, static_cast<WPARAM>(*letter), 1);
                },
                [&] { window.ClickAt(20, kHeight / 2); },
                [&] {
                    shown = window.Capture();
                    window.GetQuiWindow()->Close(0);
                },
            });
            RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
            EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);

            ASSERT_EQ(shown.size(), static_cast<size_t>(kWidth) * kHeight);
            const std::string picture = std::string("TextControlsWindowTest_typed_") + word;
            EXPECT_TRUE(SavePngToTestResults(picture.c_str(), shown.data(), kWidth, kHeight));
            CExTexter* texter = editWidget->GetTexter();
            EXPECT_EQ(TexterText(texter), word) << "typed through the real loop";
            const std::vector<std::string> set = InkBox(shown, 0, kFieldWidth);
            const std::vector<std::string> typed = InkBox(shown, kFieldWidth, kWidth);
            ASSERT_NE(texter->GetDefaultFont(), nullptr);
            const std::vector<std::string> oneRun = InkOfTextInOneRun(word, *texter->GetDefaultFont());
            ASSERT_FALSE(oneRun.empty()) << "the word drawn by the surface";
            EXPECT_EQ(typed, oneRun) << "the typed word's ink, row by row, is the word's drawn in one run";
            EXPECT_EQ(set, oneRun) << "the static's word's ink, row by row, is the word's drawn in one run";
        }
    }
    FreeWidgetRegistry();
}

class EmbeddedClickCounter final : public IQuiControlEvent
{
public:
    bool OnClick(int32_t, QuiEventRecord* record, IBDPropBag*) override
    {
        senders.push_back(record != nullptr ? record->sender : nullptr);
        return false;
    }

    std::vector<IQuiControl*> senders;
};

// Pixels of the rectangle near the colour.
size_t PixelsNear(const std::vector<uint32_t>& pixels, const CGPRect& rect, COLORREF colour)
{
    size_t count = 0;
    for (int32_t y = std::max(rect.top, 0); y < std::min(rect.bottom, kHeight); ++y)
        for (int32_t x = std::max(rect.left, 0); x < std::min(rect.right, kWidth); ++x)
            if (IsNearScreenColour(CapturedColourAt(pixels, kWidth, x, y), colour))
                ++count;
    return count;
}

// A rich edit holding "Press ", a 48 x 24 button with a blue face and " to go": the button
// is drawn where the text leaves room for it, after "Press " on the row's baseline, and a
// posted click on it reaches its handler.
TEST(TextControlsWindowTest, AButtonStandingInARichEditIsDrawnInItsPlaceAndTakesAClick)
{
    UseKitPlatform();
    {
        ControlKitWindow window(RECT{60, 60, 60 + kWidth, 60 + kHeight});
        RefPtr<IQuiControl> rich = MakeKitControl("rich_edit", "rich");
        auto* richEdit = dynamic_cast<IQuiRichEdit*>(rich.Get());
        ASSERT_NE(richEdit, nullptr);
        RefPtr<IQuiControl> button = MakeKitControl("button", "go");
        // The face measures 10 x 10; its margins make it 48 x 24, all of it filled.
        RefPtr<IQuiControl> face = MakeKitFace(0xFFFF0000);
        dynamic_cast<IQuiControlX*>(face.Get())->SetMargins(19, 7, 19, 7);
        dynamic_cast<IQuiControlY*>(button.Get())->SetControl(face.Get());
        richEdit->AppendText("Press ", 0);
        richEdit->AddControl(button.Get(), false, false);
        richEdit->AppendText(" to go", 0);
        IGPWidgetSeatImpl* seat = WidgetFromControl(button.Get())->GetSeat(false);
        ASSERT_NE(seat, nullptr) << "the button stands in a seat of the text";

        std::vector<RefPtr<IQuiControl>> parts;
        RefPtr<IQuiControl> row = TextFormOnGrounds({{rich.Get(), kWidth}}, &parts);
        window.Add(row.Get(), kWidth);
        EmbeddedClickCounter clicks;
        button->AddEventHandler(&clicks, 0, 2, false);

        std::vector<uint32_t> shown;
        CGPRect onWindow;
        CGPRect inText;
        RunStepsWhenSettled({
            [&] {
                shown = window.Capture();
                seat->GetOwnRect(&inText);
                seat->GetRectInWindow(nullptr, &onWindow);
                window.ClickAt((onWindow.left + onWindow.right) / 2, (onWindow.top + onWindow.bottom) / 2);
            },
            [&] { window.GetQuiWindow()->Close(0); },
        });
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);

        ASSERT_EQ(shown.size(), static_cast<size_t>(kWidth) * kHeight);
        EXPECT_TRUE(
            SavePngToTestResults("TextControlsWindowTest_embedded_button", shown.data(), kWidth, kHeight));
        EXPECT_EQ(inText.Width(), 48);
        EXPECT_EQ(inText.Height(), 24);
        EXPECT_GT(inText.left, 20) << "after the words before it";
        EXPECT_EQ(onWindow.Width(), 48);
        EXPECT_EQ(PixelsNear(shown, onWindow, RGB(0, 0, 255)), 48u * 24u) << "the face fills its place";
        EXPECT_EQ(PixelsNear(shown, CGPRect(0, 0, kWidth, kHeight), RGB(0, 0, 255)), 48u * 24u)
            << "and is drawn nowhere else";
        EXPECT_GT(InkIn(shown, 0, onWindow.left), 20u) << "\"Press\" before it";
        EXPECT_GT(InkIn(shown, onWindow.right, kWidth), 20u) << "\"to go\" after it";
        EXPECT_EQ(clicks.senders.size(), 1u) << "the click reached the button";
        button->RemoveEventHandler(&clicks);
    }
    FreeWidgetRegistry();
}

// A rich edit with a line-number gutter, holding the rows "1", "2" and "3": each row's number
// in the gutter reads as the row's own text, "1" on the first row.
TEST(TextControlsWindowTest, ARichEditsGutterNumbersItsFirstRowOne)
{
    UseKitPlatform();
    {
        constexpr uint8_t kGutterWidth = 20;
        ControlKitWindow window(RECT{60, 60, 60 + kWidth, 60 + kHeight});
        RefPtr<IQuiControl> rich = MakeKitControl("rich_edit", "numbered");
        auto* richEdit = dynamic_cast<IQuiRichEdit*>(rich.Get());
        ASSERT_NE(richEdit, nullptr);
        richEdit->AppendText("1\n2\n3", 0);
        auto* richWidget = dynamic_cast<CLQRichEditText*>(
            dynamic_cast<CLQRichEditMouser*>(WidgetFromControl(rich.Get()))->GetEdit());
        ASSERT_NE(richWidget, nullptr);
        CExParagraphFormat* numbers = richWidget->GetTexter()->GetParagraphFormat();
        ASSERT_NE(numbers, nullptr);
        numbers->SetGap(4);
        numbers->SetWidth(kGutterWidth);
        numbers->SetFlags(CExParagraphFormat::kLeft, true);
        std::vector<RefPtr<IQuiControl>> parts;
        RefPtr<IQuiControl> row = TextFormOnGrounds({{rich.Get(), kWidth}}, &parts);
        window.Add(row.Get(), kWidth);

        std::vector<uint32_t> shown;
        CGPRect editRect;
        RunStepsWhenSettled({
            [&] {
                shown = window.Capture();
                WidgetFromControl(rich.Get())->GetRectInWindow(nullptr, &editRect);
                window.GetQuiWindow()->Close(0);
            },
        });
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);

        ASSERT_EQ(shown.size(), static_cast<size_t>(kWidth) * kHeight);
        EXPECT_TRUE(SavePngToTestResults("TextControlsWindowTest_gutter", shown.data(), kWidth, kHeight));
        // The gutter stands at the edit's left, the text after it and the gap; the gutter's
        // column ends where its ground does.
        const int32_t gutterRight = editRect.left + kGutterWidth;
        const COLORREF gutterGround = CapturedColourAt(shown, kWidth, editRect.left, editRect.top);
        int32_t bottom = editRect.top;
        while (bottom < std::min(editRect.bottom, kHeight) &&
               IsNearScreenColour(CapturedColourAt(shown, kWidth, editRect.left, bottom), gutterGround))
            ++bottom;
        const std::vector<std::vector<std::string>> gutter =
            InkLines(shown, CGPRect(editRect.left, editRect.top, gutterRight, bottom));
        const std::vector<std::vector<std::string>> text =
            InkLines(shown, CGPRect(editRect.left + numbers->GetTextOffset(), editRect.top,
                                    editRect.right - 2, bottom));
        ASSERT_EQ(text.size(), 3u) << "the three rows of the text";
        ASSERT_EQ(gutter.size(), text.size()) << "a number beside each row";
        for (size_t line = 0; line < text.size(); ++line) {
            SCOPED_TRACE(testing::Message() << "row " << line + 1);
            EXPECT_EQ(gutter[line], text[line]) << "the row's number reads as its text";
        }
    }
    FreeWidgetRegistry();
}

// The application's provider answers one painter for every background, which paints the
// grounds of a static and of an edit. The edit's caret, focused and blinking after the typed
// letters, is an opaque black bar drawn through a painter of its own: the grounds keep the
// shared painter's colour.
TEST(TextControlsWindowTest, AnEditsCaretShowsInItsColourWhileSharedGroundsKeepTheirs)
{
    UseKitPlatform();
    constexpr COLORREF kGround = RGB(240, 216, 96);
    CLQBackgroundPainterDefault shared;
    CGPBrush* sharedBrush = shared.GetNormalBrush();
    ASSERT_NE(sharedBrush, nullptr);
    // Colours are 0xAABBGGRR: a light yellow.
    sharedBrush->SetColor(0xFF60D8F0);
    SharedPainterProvider provider(&shared);
    const ChainedPainterProvider chained(&provider);
    {
        constexpr int32_t kFieldWidth = kWidth / 2;
        ControlKitWindow window(RECT{60, 60, 60 + kWidth, 60 + kHeight});
        RefPtr<IQuiControl> label = MakeKitControl("static", "label");
        RefPtr<IQuiControl> field = MakeKitControl("edit", "field");
        dynamic_cast<IQuiStatic*>(label.Get())->SetText("Label");
        std::vector<RefPtr<IQuiControl>> parts;
        RefPtr<IQuiControl> row =
            TextFormOnGrounds({{label.Get(), kFieldWidth}, {field.Get(), kFieldWidth}}, &parts);
        window.Add(row.Get(), kWidth);

        // Pictures of the window taken 100 ms apart while the caret blinks, not redrawn.
        std::vector<std::vector<uint32_t>> blinking;
        std::vector<uint32_t> shown;
        CGPRect editRect;
        RunStepsWhenSettled({
            [&] { window.ClickAt(kFieldWidth + 20, kHeight / 2); },
            [&] {
                for (WPARAM letter : {'a', 'b'})
                    ::PostMessageW(window.Handle(), WM_CHAR, letter, 1);
            },
            [&] { blinking = CaptureWhilePumping(window.Handle(), kWidth, kHeight, 8, 100); },
            [&] {
                shown = window.Capture();
                WidgetFromControl(field.Get())->GetRectInWindow(nullptr, &editRect);
                window.GetQuiWindow()->Close(0);
            },
        });
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);

        ASSERT_EQ(shown.size(), static_cast<size_t>(kWidth) * kHeight);
        EXPECT_TRUE(SavePngToTestResults("TextControlsWindowTest_caret_shared_ground", shown.data(), kWidth,
                                         kHeight));
        EXPECT_EQ(sharedBrush->GetColor(), 0xFF60D8F0u) << "the shared painter keeps its colour";
        EXPECT_TRUE(IsNearScreenColour(CapturedColourAt(shown, kWidth, 2, kHeight - 3), kGround))
            << "the static's ground";
        // The pixels of the edit that blink: black in the pictures where the caret shows, the
        // edit's own elsewhere.
        const std::vector<uint32_t>* lit = nullptr;
        size_t blinked = 0;
        size_t blackWhenShown = 0;
        for (const std::vector<uint32_t>& picture : blinking) {
            ASSERT_EQ(picture.size(), shown.size());
            EXPECT_TRUE(IsNearScreenColour(CapturedColourAt(picture, kWidth, 2, kHeight - 3), kGround))
                << "the static's ground while the caret blinks";
        }
        const auto darkIn = [&](const std::vector<uint32_t>& picture) {
            size_t dark = 0;
            for (int32_t y = std::max(editRect.top, 0); y < std::min(editRect.bottom, kHeight); ++y)
                for (int32_t x = std::max(editRect.left, 0); x < std::min(editRect.right, kWidth); ++x)
                    dark += IsNearScreenColour(CapturedColourAt(picture, kWidth, x, y), RGB(0, 0, 0)) ? 1 : 0;
            return dark;
        };
        for (const std::vector<uint32_t>& picture : blinking)
            if (lit == nullptr || darkIn(picture) > darkIn(*lit))
                lit = &picture;
        ASSERT_NE(lit, nullptr);
        for (const std::vector<uint32_t>& picture : blinking)
            for (int32_t y = std::max(editRect.top, 0); y < std::min(editRect.bottom, kHeight); ++y)
                for (int32_t x = std::max(editRect.left, 0); x < std::min(editRect.right, kWidth); ++x) {
                    const COLORREF on = CapturedColourAt(*lit, kWidth, x, y);
                    if (IsNearScreenColour(CapturedColourAt(picture, kWidth, x, y), on))
                        continue;
                    ++blinked;
                    blackWhenShown += IsNearScreenColour(on, RGB(0, 0, 0)) ? 1 : 0;
                }
        EXPECT_TRUE(SavePngToTestResults("TextControlsWindowTest_caret_shown", lit->data(), kWidth, kHeight));
        EXPECT_GT(blinked, 0u) << "the caret blinks";
        EXPECT_EQ(blackWhenShown, blinked) << "in opaque black";
    }
    FreeWidgetRegistry();
}

} // namespace text_controls_window_test
