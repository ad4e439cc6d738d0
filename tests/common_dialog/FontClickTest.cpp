#include <gtest/gtest.h>

#include "QCD/CQcdFont.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiChoosers.h"
#include "QUI/IQuiCombo.h"
#include "common_dialog/support/QcdPanelKit.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/toolkit/controls/ControlLinks.h"

// The face box's open list under the pointer, over a font list in memory, in the kit's
// window root.

namespace {

// The kit's window root, held by a test of the font boxes.
using QcdFontKit = HeldControlKit;

using FontClickTest = QcdPanelTest;

// A family clicked in the open face list becomes the list's current item, whose control
// holds its "fontface" static, and the list's handler hears of it.
TEST_F(FontClickTest, ClickOnAFaceSelectsIt)
{
    platform().fonts = {{"Arial", 12, false}, {"Small", 9, true}, {"Mid", 15, false}};
    QcdSelectionCounter handler;
    CQcdFont::CQcdFontParam param{5, "face", "arrow.bmp", &handler};
    RefPtr<IQuiControl> box = QcdAdopt(CQcdFont::CreateFontFaceBox(gui, param));
    auto* combo = dynamic_cast<IQuiCombo*>(box.Get());
    ASSERT_NE(combo, nullptr);
    IQuiControl* room = nullptr;
    IQuiControl* list = QcdFaceList(combo, &room);
    auto* items = dynamic_cast<IQuiBoxBase*>(list);
    ASSERT_NE(items, nullptr);
    QcdFontKit kit;
    kit.SetUp();
    // The drop-down's body, seated where the popup would show it.
    kit.Seat(combo->GetBorderControl(), CGPRect{0, 0, 180, 300});
    kit.Redraw();
    const struct
    {
        int index;
        const char* family;
        int events;
    } clicks[] = {{1, "Small", 1}, {2, "Mid", 2}, {2, "Mid", 2}};
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.index);
        IQuiControl* item = QcdBoxItem(list, click.index);
        ASSERT_NE(item, nullptr);
        IQuiControl* face = item->FindControl(CQcdFont::CONTROL_NAME_FONTFACE, nullptr, true);
        ASSERT_NE(face, nullptr) << "the room supplied the shown item";
        kit.Click(KitCentreOf(WidgetFromControl(face)));
        kit.Redraw();
        IGPWidgetSeat* current = items->GetChooser()->GetCurrent();
        ASSERT_NE(current, nullptr);
        IQuiControl* chosen = gui->GetSeatControl(current);
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(QcdControlText(chosen->FindControl(CQcdFont::CONTROL_NAME_FONTFACE, nullptr, true)),
                  click.family);
        EXPECT_EQ(handler.changed, click.events);
    }
    kit.TearDown();
}

} // namespace
