/*
 * Checks the control trees that the button, decoration and search box factories build, walking
 * from the outer control inwards through GetControl() and dynamic_cast. The fixture's `resource`
 * stands for the picture files and records loads, zooms and bitmaps, so a test lists its pictures
 * before it calls a factory and reads the records afterwards. Controls come back with a reference
 * that the test takes over through QcdAdopt.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPMostBrushStyle.h"
#include "GP/IGPPainterBackground.h"
#include "GP/IGPPainterBorder.h"
#include "GP/WidgetStateRecord.h"
#include "QCD/CQcdButton.h"
#include "QCD/CQcdControl.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiBorder.h"
#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiButton.h"
#include "QUI/IQuiPopup.h"
#include "QUI/IQuiStateBundle.h"
#include "common/graphics/CGPBrush.h"
#include "common_dialog/support/QcdTestKit.h"

// The decorated buttons, the decorations' brushes and the search box.

namespace {

using ButtonFactoriesTest = QcdFactoryTest;

// Turns a brush into text so that a failed comparison shows its colours. Kind 2 carries two
// colours and a parameter, the others are described by one colour. The longest gradient text has
// 37 characters and fits the buffer.
std::string ButtonBrushText(CGPBrush* brush)
{
    if (brush == nullptr)
        return "(none)";
    char text[64];
    if (brush->GetKind() == 2)
        std::snprintf(text, sizeof text, "gradient %08x %08x %u", brush->GetColor(), brush->GetColor2(),
                      brush->GetParam());
    else
        std::snprintf(text, sizeof text, "kind %u %08x", brush->GetKind(), brush->GetColor());
    return text;
}

// Gives null when the painter or its brush style is of another type, so callers check the result
// before asking for brushes. The background itself must not be null.
IGPMostBrushStyle* BackgroundMostStyle(IQuiBackground* background)
{
    auto* painter = dynamic_cast<IGPPainterBackground*>(background->GetPainter());
    return painter != nullptr ? dynamic_cast<IGPMostBrushStyle*>(painter->GetBrushStyle()) : nullptr;
}

IGPMostBrushStyle* BorderMostStyle(IQuiBorder* border)
{
    auto* painter = dynamic_cast<IGPPainterBorder*>(border->GetPainter());
    return painter != nullptr ? dynamic_cast<IGPMostBrushStyle*>(painter->GetBrushStyle()) : nullptr;
}

TEST_F(ButtonFactoriesTest, ImageButtonFallsBackToTheNormalImage)
{
    // There is no ok_over.png here, so the pointer-over state has to fall back to ok.png.
    resource->pictures = {"ok.png", "ok_push.png"};
    RefPtr<IQuiControl> button = QcdAdopt(CQcdButton::CreateButton(gui, 7, "ok", "png", kQcdNoColor));
    ASSERT_NE(dynamic_cast<IQuiButton*>(button.Get()), nullptr);
    EXPECT_EQ(button->GetID(), 7);
    // The record includes the failed try for ok_over.png, and ok.png is asked for twice, first and
    // last.
    EXPECT_EQ(resource->loads,
              (std::vector<std::string>{"ok.png", "ok_over.png valid", "ok_push.png valid", "ok.png"}));
    // Without a key colour no bitmap may be given a key.
    for (const RefPtr<QcdTestBitmap>& bitmap : resource->made)
        EXPECT_TRUE(bitmap->keys.empty()) << bitmap->GetName();
    // The first ok.png shows for normal and pointer over: two pictures and the test's list.
    EXPECT_EQ(resource->BitmapsOf("ok.png")[0]->Count(), 3);
    // One picture and the test's list hold this one, against two pictures for the first ok.png.
    EXPECT_EQ(resource->BitmapsOf("ok_push.png")[0]->Count(), 2);
    auto* states = dynamic_cast<IQuiStateBundle*>(dynamic_cast<IQuiButton*>(button.Get())->GetControl());
    ASSERT_NE(states, nullptr);
    WidgetStateRecord over;
    over.mouseState = 1;
    // The state keeps a control of its own although its image is missing.
    EXPECT_NE(states->GetStateControl(&over), nullptr);
}

TEST_F(ButtonFactoriesTest, ImageButtonKeysEveryImageItLoads)
{
    resource->pictures = {"ok.png", "ok_over.png", "ok_push.png"};
    RefPtr<IQuiControl> button = QcdAdopt(CQcdButton::CreateButton(gui, 1, "ok", "png", 0xff00ff00));
    // Three files give four bitmaps because ok.png is loaded twice; the repeat needs its key as
    // well.
    ASSERT_EQ(resource->made.size(), 4u);
    for (const RefPtr<QcdTestBitmap>& bitmap : resource->made)
        EXPECT_EQ(bitmap->keys, std::vector<std::string>{"2 ff00ff00"}) << bitmap->GetName();
}

TEST_F(ButtonFactoriesTest, ImageButtonNamesTooLongLoadNothing)
{
    // With 300 characters the file names are too long to build. The button must still come back
    // with its ID, only without any image being asked for.
    const std::string base(300, 'b');
    RefPtr<IQuiControl> button = QcdAdopt(CQcdButton::CreateButton(gui, 3, base.c_str(), "png", kQcdNoColor));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->GetID(), 3);
    EXPECT_TRUE(resource->loads.empty());
}

TEST_F(ButtonFactoriesTest, SimpleFacesImageSize)
{
    resource->pictures = {"tool.png"};
    RefPtr<IQuiControl> ownSize =
        QcdAdopt(CQcdButton::CreateSimpleButton(gui, "tool.png", "Open", 2, 0, 0xff000000, 0xff0000ff));
    ASSERT_TRUE(ownSize);
    // A size of 0 keeps the picture's own size, so nothing is zoomed and the list below holds only
    // the second button's entries.
    EXPECT_TRUE(resource->handle.zooms.empty());
    RefPtr<IQuiControl> sized =
        QcdAdopt(CQcdButton::CreateSimpleButton(gui, "tool.png", 2, 16, 0xff000000, 0xff0000ff));
    // One sized button zooms its picture twice.
    EXPECT_EQ(resource->handle.zooms, (std::vector<std::string>{"tool.png 16x16", "tool.png 16x16"}));
}

TEST_F(ButtonFactoriesTest, SimpleIconIsTheFaceItself)
{
    RefPtr<IQuiControl> icon =
        QcdAdopt(CQcdButton::CreateSimpleIcon(gui, "tool.png", 4, 0, 0xff112233, 0xff445566));
    auto* border = dynamic_cast<IQuiBorder*>(icon.Get());
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(dynamic_cast<IQuiButton*>(icon.Get()), nullptr);
    // The 4 passed to the factory fills all four bytes of the options; the button with text below
    // has 3 in two of them.
    EXPECT_EQ(border->GetOptions(), 0x04040404u);
    EXPECT_NE(dynamic_cast<IQuiStateBundle*>(border->GetControl()), nullptr);
    IGPMostBrushStyle* style = BorderMostStyle(border);
    ASSERT_NE(style, nullptr);
    // The first argument of GetBrush is the state, 0 at rest, and the second a flag. At rest the
    // flag switches from the first colour passed in to the second; in state 1 the brush is
    // ff1595ee, which is neither of them, even with the flag set.
    EXPECT_EQ(ButtonBrushText(style->GetBrush(0, 0, 0)), "kind 1 ff112233");
    EXPECT_EQ(ButtonBrushText(style->GetBrush(0, 1, 0)), "kind 1 ff445566");
    EXPECT_EQ(ButtonBrushText(style->GetBrush(1, 1, 0)), "kind 1 ff1595ee");
    EXPECT_EQ(ButtonBrushText(style->GetBrush(2, 0, 0)), "kind 1 ff5bc0f7");

    RefPtr<IQuiControl> simple = QcdAdopt(CQcdButton::CreateSimpleButton(gui, "tool.png", "Go", 4, 0, 0, 0));
    auto* face = dynamic_cast<IQuiBorder*>(dynamic_cast<IQuiButton*>(simple.Get())->GetControl());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->GetOptions(), 0x03040304u);
}

struct BackgroundCase
{
    // kQcdNoColor asks for the default gradient; a real colour gives a plain brush of that colour.
    unsigned color;
    // Passed on to DecorateBackground; when true, the decoration also sets a gradient for the
    // flagged brush at rest.
    bool flagA;
    const char* normal;
    const char* normalFlagB;
    const char* flagANormal; // null: not set by the decoration
};

const BackgroundCase kBackgroundCases[] = {
    {kQcdNoColor, false, "gradient fffce1cb ffe0a57d 1", "gradient fffce1cb ffe0a57d 1", nullptr},
    {0xff123456, false, "kind 1 ff123456", "kind 1 ff123456", nullptr},
    {0xff123456, true, "kind 1 ff123456", "kind 1 ff123456", "gradient ff94e6fb ff1595ee 1"},
};

TEST_F(ButtonFactoriesTest, DecorateBackgroundBrushes)
{
    for (const BackgroundCase& row : kBackgroundCases) {
        RefPtr<IQuiControl> control = QcdAdopt(gui->CreateBackground(""));
        auto* background = dynamic_cast<IQuiBackground*>(control.Get());
        CQcdControl::DecorateBackground(gui, background, row.color, row.flagA);
        IGPMostBrushStyle* style = BackgroundMostStyle(background);
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(ButtonBrushText(style->GetBrush(0, 0, 0)), row.normal);
        EXPECT_EQ(ButtonBrushText(style->GetBrush(0, 0, 1)), row.normalFlagB);
        // The gradient of state 1 is the same for every row, whatever colour was passed.
        EXPECT_EQ(ButtonBrushText(style->GetBrush(1, 0, 0)), "gradient ffdcffff ff5bc0f7 1");
        // Rows without an expected text only check that the flagged brush is no gradient, since
        // its exact look is not set by the decoration.
        if (row.flagANormal != nullptr)
            EXPECT_EQ(ButtonBrushText(style->GetBrush(0, 1, 0)), row.flagANormal);
        else
            EXPECT_NE(style->GetBrush(0, 1, 0)->GetKind(), 2u);
    }
}

TEST_F(ButtonFactoriesTest, DecorateBorderBrushes)
{
    RefPtr<IQuiControl> control = QcdAdopt(gui->CreateBorder(""));
    auto* border = dynamic_cast<IQuiBorder*>(control.Get());
    CQcdControl::DecorateBorder(gui, border, 0xff010203, true);
    IGPMostBrushStyle* style = BorderMostStyle(border);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(ButtonBrushText(style->GetBrush(0, 0, 0)), "kind 1 ff010203");
    EXPECT_EQ(ButtonBrushText(style->GetBrush(1, 0, 0)), "kind 1 ff1595ee");
    EXPECT_EQ(ButtonBrushText(style->GetBrush(2, 0, 0)), "kind 1 ff5bc0f7");
    EXPECT_EQ(ButtonBrushText(style->GetBrush(0, 1, 0)), "kind 1 ffd28756");
    // With the flag set, state 1 has its own colour here and does not share ff1595ee, unlike the
    // simple icon's border.
    EXPECT_EQ(ButtonBrushText(style->GetBrush(1, 1, 0)), "kind 1 ffe0a57d");
}

TEST_F(ButtonFactoriesTest, IconTextButtonAndPopup)
{
    resource->pictures = {"save.png"};
    RefPtr<IQuiControl> button = QcdAdopt(CQcdButton::CreateButton(gui, "save.png", "Save", 5));
    auto* face = dynamic_cast<IQuiBackground*>(dynamic_cast<IQuiButton*>(button.Get())->GetControl());
    ASSERT_NE(face, nullptr);
    auto* border = dynamic_cast<IQuiBorder*>(face->GetControl());
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->GetOptions(), 0x03050305u);
    // No size is passed, yet the icon is brought to 16x16. This is checked before the popup is
    // made, because the popup uses the same picture and the record is shared.
    EXPECT_EQ(resource->handle.zooms, std::vector<std::string>{"save.png 16x16"});
    IQuiPopup* popup = CQcdButton::CreatePopup(gui, "save.png", "Save", 5);
    ASSERT_NE(popup, nullptr);
    // Takes over the popup's reference; the plain pointer stays usable as long as this one lives.
    RefPtr<IQuiControl> held = QcdAdopt(popup);
    EXPECT_NE(dynamic_cast<IQuiBackground*>(popup->GetControl()), nullptr);
}

TEST_F(ButtonFactoriesTest, LinkButtonAndCheck)
{
    RefPtr<IQuiControl> link =
        QcdAdopt(CQcdButton::CreateLinkButton(gui, 44, "more", 9, 0xff0000ff, 0xffff0000));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->GetID(), 44);
    EXPECT_STREQ(CQcdButton::s_LinkText, "link_text");
    RefPtr<IQuiControl> check = QcdAdopt(CQcdButton::CreateSimpleCheck(gui, "tool.png", "Bold", 2, 0, 0, 0));
    EXPECT_TRUE(check);
}

TEST_F(ButtonFactoriesTest, SearchBoxStructure)
{
    resource->pictures = {"CommonDialog/search.png"};
    RefPtr<IQuiControl> search = QcdAdopt(CQcdControl::CreateSearchBox(gui, "Search", nullptr, 0xff336699));
    auto* border = dynamic_cast<IQuiBorder*>(search.Get());
    ASSERT_NE(border, nullptr);
    auto* painter = dynamic_cast<IGPPainterBorder*>(border->GetPainter());
    ASSERT_NE(painter, nullptr);
    // The colour passed to the factory ends up as the normal brush of the outermost control, the
    // border.
    EXPECT_EQ(ButtonBrushText(painter->GetNormalBrush()), "kind 1 ff336699");
    auto* background = dynamic_cast<IQuiBackground*>(border->GetControl());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetOptions(), 0x02020202u);
    IQuiControl* box = background->GetControl();
    auto* items = dynamic_cast<IQuiBoxBase*>(box);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(QcdSeatMode(items->GetSeatAt(0), 0), "1 120");
    EXPECT_EQ(QcdSeatMode(items->GetSeatAt(0), 1), "7 0");
    // Comparing the whole list also shows that the picture is loaded just once.
    EXPECT_EQ(resource->loads, std::vector<std::string>{"CommonDialog/search.png"});
}

} // namespace
