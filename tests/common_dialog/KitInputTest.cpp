#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPWidgetPlacer.h"
#include "QCD/CQcdAlert.h"
#include "QCD/CQcdButton.h"
#include "QCD/CQcdCaption.h"
#include "QCD/CQcdControl.h"
#include "QCD/CQcdFont.h"
#include "QCD/CQcdRunningPanel.h"
#include "QCD/CQcdTabPages.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiAlert.h"
#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiChoosers.h"
#include "QUI/IQuiCombo.h"
#include "QUI/IQuiControlEvent.h"
#include "QUI/IQuiControlIterator.h"
#include "QUI/IQuiEmptyTip.h"
#include "QUI/IQuiFlip.h"
#include "QUI/IQuiList.h"
#include "QUI/IQuiOpenshut.h"
#include "QUI/IQuiTabPages.h"
#include "QUI/IQuiViewport.h"
#include "common_dialog/entry/QcdLibrary.h"
#include "common_dialog/kit/QcdKit.h"
#include "common_dialog/support/QcdTestResource.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/layouts/supplies/CLQStateSupply.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/toolkit/popuppers/CQuiAlert.h"
#include "gui/widgets/buddy/CLQWidgetBuddy.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// The decorated pieces under the pointer: the kit's root and window drive them as a real
// window's input would.

namespace {

class QcdKitInputTest : public ControlKitTest
{
protected:
    void SetUp() override
    {
        ControlKitTest::SetUp();
        gui = GetToolkitObject();
        ASSERT_NE(gui, nullptr);
    }

    IQXVGui* gui = nullptr;
};

// The first control of the kind at or under the root, depth first; null when none.
template <typename Kind> Kind* QcdFindUnder(IQuiControl* root)
{
    std::vector<IQuiControl*> pending{root};
    while (!pending.empty()) {
        IQuiControl* at = pending.back();
        pending.pop_back();
        if (auto* found = dynamic_cast<Kind*>(at))
            return found;
        IQuiControlIterator* children = at->CreateChildIterator(0);
        for (children->Begin(); !children->IsAtEnd(); children->Next())
            pending.push_back(children->GetCurrent());
        children->Destroy();
    }
    return nullptr;
}

TEST_F(QcdKitInputTest, ClickOnADecoratedTabShowsItsPage)
{
    RefPtr<IQuiControl> control = RefPtr<IQuiControl>::Adopt(gui->CreateTabPages("", false));
    auto* pages = dynamic_cast<IQuiTabPages*>(control.Get());
    ASSERT_NE(pages, nullptr);
    CQcdTabPages::DecorateTabPages(gui, pages);
    std::vector<RefPtr<IQuiControl>> parts;
    std::vector<IGPWidgetSeat*> tabs;
    for (int i = 0; i < 3; ++i) {
        parts.push_back(RefPtr<IQuiControl>::Adopt(
            CQcdTabPages::CreateTabItem(MakeKitFace(0xFFE0E0E0u).Get(), gui, nullptr, nullptr, nullptr)));
        parts.push_back(MakeKitFace(0xFF4080C0u));
        tabs.push_back(pages->AddPage(parts[parts.size() - 2].Get(), parts.back().Get(), false));
    }
    Seat(control.Get(), CGPRect{0, 0, 200, 100});
    Redraw();
    pages->SelectTab(tabs[0]);
    const CGPPoint second = KitCentreOf(WidgetFromControl(parts[2].Get()));
    Click(second);
    EXPECT_EQ(pages->GetCurrentTab(), tabs[1]);
    EXPECT_EQ(WidgetFromControl(control.Get())->GetIndex(), 1);
}

// The clicks of the caption's buttons reach a handler above the caption (as the window's
// is) with each button's command: minimise, maximise, then restore from the changer's
// second face, and close.
TEST_F(QcdKitInputTest, CaptionButtonClicksCarryTheirCommands)
{
    // Pictures give the buttons their size.
    RefPtr<QcdTestResource> resource = RefPtr<QcdTestResource>::Adopt(new QcdTestResource());
    for (const char* stem : {"min", "max", "restore", "close"})
        resource->pictures.insert(std::string("caption/") + stem + ".png");
    gui->SetResource(resource.Get());
    RefPtr<IQuiControl> title = RefPtr<IQuiControl>::Adopt(gui->CreateBox("title", 0));
    RefPtr<IQuiControl> caption =
        RefPtr<IQuiControl>::Adopt(CQcdCaption::CreateCaption(gui, title.Get(), 1, 0));
    ASSERT_TRUE(caption);
    RefPtr<IQuiControl> above = RefPtr<IQuiControl>::Adopt(gui->CreateBackground(""));
    QcdWrap(above.Get(), caption.Get());
    Seat(above.Get(), CGPRect{0, 0, 300, 40});
    Redraw();
    KitEventHandler heard;
    above->AddEventHandler(&heard, 0, 2, false);
    for (const char* name : {"button_min", "flip_mr", "flip_mr", "button_close"}) {
        IQuiControl* button = caption->FindControl(name, nullptr, false);
        ASSERT_NE(button, nullptr) << name;
        Click(KitCentreOf(WidgetFromControl(button)));
        Redraw();
    }
    std::vector<int32_t> clicks;
    for (const KitEvent& event : heard.m_events) {
        if (event.operation == "OnClick")
            clicks.push_back(event.value);
    }
    gui->SetResource(nullptr);
    EXPECT_EQ(clicks, (std::vector<int32_t>{11, 13, 14, 15}));
}

// A dialog's OK and Cancel made by the library reach a handler above them with ids 1 and 2.
TEST_F(QcdKitInputTest, CommandButtonClicksCarryTheirIds)
{
    RefPtr<IQuiControl> row = QcdMakeBox(gui, "", 0, 3);
    RefPtr<IQuiControl> ok = RefPtr<IQuiControl>::Adopt(CQcdButton::CreateButton(gui, nullptr, "OK", 5));
    RefPtr<IQuiControl> link =
        RefPtr<IQuiControl>::Adopt(CQcdButton::CreateLinkButton(gui, 2, "Cancel", 9, 0xff0000ff, 0xff00c000));
    QcdSetCommandId(ok.Get(), 1);
    QcdAddItem(row.Get(), ok.Get());
    QcdAddItem(row.Get(), link.Get());
    Seat(row.Get(), CGPRect{0, 0, 300, 40});
    Redraw();
    KitEventHandler heard;
    row->AddEventHandler(&heard, 0, 2, false);
    Click(KitCentreOf(WidgetFromControl(ok.Get())));
    Click(KitCentreOf(WidgetFromControl(link.Get())));
    std::vector<int32_t> clicks;
    for (const KitEvent& event : heard.m_events) {
        if (event.operation == "OnClick")
            clicks.push_back(event.value);
    }
    EXPECT_EQ(clicks, (std::vector<int32_t>{1, 2}));
}

// The alert's frame is arranged and drawn with the anchor's seat as soon as it shows, also
// when nothing else around the anchor changed; closed, it leaves the seat.
TEST_F(QcdKitInputTest, AlertOverAControlShowsAtOnce)
{
    RefPtr<IQuiControl> anchor = MakeKitFace(0xFF808080u);
    Seat(anchor.Get(), CGPRect{10, 10, 210, 110});
    Redraw();
    IQuiAlert* alert =
        CQcdAlert::Create(anchor.Get(), "Saved", "The form was saved.", 0, 0xffffffe0, 0xff808080);
    ASSERT_NE(alert, nullptr);
    auto* shown = reinterpret_cast<CQuiAlertControl*>(alert);
    IGPWidgetSeatImpl* frameSeat = shown->GetBuddy()->GetPrivateSeat();
    ASSERT_NE(frameSeat, nullptr);
    EXPECT_EQ(alert->Show(), 0);
    Redraw();
    CGPRect frame;
    frameSeat->GetOwnRect(&frame);
    EXPECT_GT(frame.Width(), 12) << "the frame's borders and its texts";
    EXPECT_GT(frame.Height(), 12);
    // Centred in the anchor's 200 x 100.
    EXPECT_LE(std::abs((frame.left + frame.right) - 200), 1);
    EXPECT_LE(std::abs((frame.top + frame.bottom) - 100), 1);
    const int draws = dynamic_cast<KitFaceWidget*>(WidgetFromControl(anchor.Get()))->m_draws;
    EXPECT_GE(alert->Close(), 0);
    alert->Release();
    Redraw();
    EXPECT_GT(dynamic_cast<KitFaceWidget*>(WidgetFromControl(anchor.Get()))->m_draws, draws);
}

// A viewport measures what it shows, so a popup sized to its body (the menu box's) opens
// at the menu's size; the scroller itself still asks nothing.
TEST_F(QcdKitInputTest, ViewportMeasuresItsContent)
{
    RefPtr<IQuiControl> view = RefPtr<IQuiControl>::Adopt(gui->CreateViewport(""));
    auto* viewport = dynamic_cast<IQuiViewport*>(view.Get());
    ASSERT_NE(viewport, nullptr);
    RefPtr<IQuiControl> face = MakeKitFace(0xFF4080C0u);
    viewport->SetContent(face.Get());
    int32_t width = -1;
    int32_t height = -1;
    WidgetFromControl(view.Get())->MeasureSize(nullptr, &width, &height);
    EXPECT_EQ(width, 10);
    EXPECT_EQ(height, 10);
    WidgetFromControl(viewport->GetScrollerControl())->MeasureSize(nullptr, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    RefPtr<IQuiControl> empty = RefPtr<IQuiControl>::Adopt(gui->CreateViewport(""));
    WidgetFromControl(empty.Get())->MeasureSize(nullptr, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

// Rows of a list each hold a child of the same name; in a window the name table keeps the
// first only, and every row still finds its own.
TEST_F(QcdKitInputTest, EachRowFindsItsOwnNamedChild)
{
    std::vector<RefPtr<IQuiControl>> rows;
    std::vector<RefPtr<IQuiControl>> named;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(RefPtr<IQuiControl>::Adopt(gui->CreateBox("", 0)));
        named.push_back(RefPtr<IQuiControl>::Adopt(gui->CreateBox("path", 0)));
        dynamic_cast<IQuiBoxBase*>(rows.back().Get())->AddItem(named.back().Get(), false);
        Seat(rows.back().Get(), CGPRect{0, 20 * i, 100, 20 * i + 20});
    }
    Redraw();
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->FindControl("path", nullptr, false), named[i].Get()) << "row " << i;
    EXPECT_EQ(rows[0]->FindControl("nothing", nullptr, false), nullptr);
}

} // namespace

namespace {

// A section head of the default running panel clicked shuts the section; a second click
// opens it again. The panel's scroller keeps the frame's height, so the press finds the
// head (sized to its content the scroller was 0 high and no press reached a section).
TEST_F(QcdKitInputTest, RunningSectionHeadClickShutsAndOpens)
{
    SetQcdToolkitSource(GetToolkitObject);
    RefPtr<QcdTestResource> resource = RefPtr<QcdTestResource>::Adopt(new QcdTestResource());
    resource->pictures = {"expand.png", "collapse.png"};
    gui->SetResource(resource.Get());
    CQcdRunningPanel panel;
    ASSERT_NE(panel.GetControl(), nullptr);
    Seat(panel.GetControl(), CGPRect{0, 0, 300, 400});
    Redraw();
    auto* section = dynamic_cast<IQuiOpenshut*>(panel.GetControl()->FindControl("openshut", nullptr, false));
    ASSERT_NE(section, nullptr);
    ASSERT_TRUE(section->IsOpen());
    CGPRect head;
    dynamic_cast<IGPWidgetPlacer*>(section->GetHeadSeat())->GetRectInWindow(nullptr, &head);
    const CGPPoint title(head.left + 100, (head.top + head.bottom) / 2);
    // The head's flip follows: its shown page is placed and drawn where the first was.
    auto* flip = QcdFindUnder<IQuiFlip>(section->GetHeadControl());
    ASSERT_NE(flip, nullptr);
    auto pageShown = [&](int32_t page) {
        int32_t count = 0;
        int32_t current = -1;
        flip->QueryPages(&count, &current);
        CGPRect rect;
        if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(flip->GetItemSeat(page)))
            placer->GetRectInWindow(nullptr, &rect);
        return current == page && rect.Width() == 8 && rect.Height() == 8;
    };
    EXPECT_TRUE(pageShown(0));
    Click(title);
    Redraw();
    EXPECT_FALSE(section->IsOpen());
    EXPECT_TRUE(pageShown(1));
    Click(title);
    Redraw();
    EXPECT_TRUE(section->IsOpen());
    EXPECT_TRUE(pageShown(0));
    gui->SetResource(nullptr);
    SetQcdToolkitSource(nullptr);
}

} // namespace

namespace {

// The search box's tip shows while its edit is empty and hides while text is there.
TEST_F(QcdKitInputTest, SearchBoxTipShowsOnlyWhileTheEditIsEmpty)
{
    RefPtr<IQuiControl> search =
        RefPtr<IQuiControl>::Adopt(CQcdControl::CreateSearchBox(gui, "Search", nullptr, 0));
    ASSERT_TRUE(search);
    Seat(search.Get(), CGPRect{0, 0, 200, 24});
    auto* tip = QcdFindUnder<IQuiEmptyTip>(search.Get());
    ASSERT_NE(tip, nullptr);
    auto* supply = dynamic_cast<CLQStateSupply*>(SeatImplOf(tip->GetTipSeat())->GetWidget());
    ASSERT_NE(supply, nullptr);
    auto shown = [&] {
        Tick(1000);
        Redraw();
        return supply->IsShown();
    };
    EXPECT_TRUE(shown()) << "empty";
    QcdSetText(tip->GetContent(), "abc");
    EXPECT_FALSE(shown()) << "text there";
    QcdSetText(tip->GetContent(), "");
    EXPECT_TRUE(shown()) << "emptied";
}

// A row of the size box's drop-down clicked: its list's chooser makes that item current
// and the list's handler hears of it; a click on another row moves the choice, and one on
// the current item changes nothing.
TEST_F(QcdKitInputTest, ClickOnASizeRowSelectsIt)
{
    QcdSelectionCounter handler;
    CQcdFont::CQcdFontParam param{7, "size", "arrow.bmp", &handler};
    RefPtr<IQuiControl> box = RefPtr<IQuiControl>::Adopt(CQcdFont::CreateFontSizeBox(gui, param));
    auto* combo = dynamic_cast<IQuiCombo*>(box.Get());
    ASSERT_NE(combo, nullptr);
    auto* list = dynamic_cast<IQuiList*>(combo->GetListControl());
    ASSERT_NE(list, nullptr);
    CQuiSelectionChooser* chooser = dynamic_cast<IQuiListBase*>(list)->GetChooser();
    ASSERT_NE(chooser, nullptr);
    // The drop-down's body, seated where the popup would show it.
    Seat(combo->GetBorderControl(), CGPRect{0, 0, 60, 400});
    Redraw();
    const struct
    {
        int row;
        int events;
    } clicks[] = {{5, 1}, {2, 2}, {2, 2}};
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.row);
        IQuiControl* cell = list->GetCellControl(click.row, 0);
        ASSERT_NE(cell, nullptr);
        Click(KitCentreOf(WidgetFromControl(cell)));
        Redraw();
        EXPECT_EQ(chooser->GetCurrent(), list->GetCellSeat(click.row, 0));
        EXPECT_EQ(handler.changed, click.events);
    }
}

struct ButtonFontCase
{
    const char* name;
    IQuiControl* (*make)(IQXVGui* gui);
    bool pointerOver;
    uint8_t mark; // the seat's enable mark; 3 disabled
    uint32_t color;
};

IQuiControl* MakeLinkButton(IQXVGui* gui)
{
    return CQcdButton::CreateLinkButton(gui, 7, "more", 11, 0xff0000ff, 0xff00ff00);
}

IQuiControl* MakeSimpleButton(IQXVGui* gui)
{
    return CQcdButton::CreateSimpleButton(gui, "", "go", 2, 0, 0, 0);
}

const ButtonFontCase kButtonFontCases[] = {
    {"link button", MakeLinkButton, false, 0, 0xff0000ff},
    {"link button under the pointer", MakeLinkButton, true, 0, 0xff00ff00},
    {"simple button", MakeSimpleButton, false, 0, 0xff080808},
    {"simple button under the pointer", MakeSimpleButton, true, 0, 0xff080808},
    {"disabled simple button", MakeSimpleButton, false, 3, 0xff999999},
};

// The decorated buttons' texts are drawn in the variant of their font style for the state
// the button is in: the link's pointer-over colour, the simple face's disabled grey.
TEST_F(QcdKitInputTest, ButtonTextsFollowTheirFontStyles)
{
    const CGPRect window{0, 0, 300, 200};
    for (const ButtonFontCase& row : kButtonFontCases) {
        SCOPED_TRACE(row.name);
        RefPtr<IQuiControl> button = RefPtr<IQuiControl>::Adopt(row.make(gui));
        ASSERT_TRUE(button);
        IGPWidgetSeatImpl* seat = Seat(button.Get(), CGPRect{20, 20, 140, 60});
        ASSERT_NE(seat, nullptr);
        seat->SetMark(row.mark);
        Redraw();
        const CGPPoint centre = KitCentreOf(WidgetFromControl(button.Get()));
        if (row.pointerOver) {
            Enter(centre);
            MoveTo(centre);
        }
        SpySurface surface;
        root->Arrange(&surface, &window);
        root->Draw(&surface, &window);
        EXPECT_EQ(surface.textColors, std::vector<uint32_t>{row.color});
        if (row.pointerOver)
            Leave(CGPPoint{290, 190});
        top->RemoveAllChildren(false);
    }
}

} // namespace
