/*
 * Checks how a platform's font records become the rows of a font chooser. Records placed in the
 * test platform pass a filter that drops or rescales them, the survivors become placeholders
 * holding a property bag, and a supplier found through the room around the list builds an item's
 * control from that bag. The size box has no such step: its rows already hold their controls in
 * list cells. The later tests read the drop-down's popup and arrangement settings to see which
 * widget it hangs from and how wide and high it may be. Fonts must be set before a face box is
 * created, since its list is read straight afterwards.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDPropBag.h"
#include "BD/IBDValue.h"
#include "QCD/CQcdFont.h"
#include "QUI/IQuiBuddy.h"
#include "QUI/IQuiCombo.h"
#include "QUI/IQuiControlEvent.h"
#include "QUI/IQuiControlY.h"
#include "QUI/IQuiDropdown.h"
#include "QUI/IQuiList.h"
#include "QUI/IQuiSupplyRoom.h"
#include "QUI/IQuiTextBase.h"
#include "common/graphics/CGPFont.h"
#include "common/values/CLQValue.h"
#include "common_dialog/fonts/CFontControlSupplier.h"
#include "common_dialog/fonts/CFontEnumerator.h"
#include "common_dialog/support/QcdPanelKit.h"
#include "gui/toolkit/content/CQuiArrangeSetting.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/popups/IGPPopupSettingImpl.h"

// The face filter and display sizes, the face list's placeholders and their controls, the
// size list and the labelled boxes.

namespace {

using FontBoxTest = QcdPanelTest;

struct FaceCase
{
    const char* name;
    const char* face;
    int points;
    // Empty means the family is left out of the list, which is not the same as a size of 0.
    std::optional<int> shown;
};

// The two shorter lengths sit on either side of the limit: 15 characters are accepted and 16
// refused. The strings outlive the table in the test, which keeps only their c_str() pointers.
const std::string kQcdSixteen(16, 'S');
const std::string kQcdFifteen(15, 'F');
const std::string kQcdThousand(1000, 'T');

// The rows fit three quarters of the point size with the fraction dropped, then held between 8 and
// 12: 15 gives 11.25 and shows 11, 9 gives 6.75, cut to 6 and raised to 8, and -20 gives -15, also
// raised to 8. The upper limit is tested on the points and not on the result, so 32 passes and
// becomes 12 while 40 is refused.
TEST(FontFilterTest, DisplaySizeFromPoints)
{
    const FaceCase cases[] = {
        {"above 32 points", "Big", 40, std::nullopt},
        {"32 points: 24, held to 12", "Arial", 32, 12},
        {"9 points: 6, raised to 8", "Small", 9, 8},
        {"15 points: 11", "Mid", 15, 11},
        {"16 points: 12", "Twelve", 16, 12},
        {"vertical face", "@x", 12, std::nullopt},
        {"15 characters", kQcdFifteen.c_str(), 12, 9},
        {"16 characters", kQcdSixteen.c_str(), 12, std::nullopt},
        {"1,000 bytes", kQcdThousand.c_str(), 12, std::nullopt},
        {"empty", "", 12, std::nullopt},
        {"null", nullptr, 12, std::nullopt},
        {"negative points", "Odd", -20, 8},
    };
    for (const FaceCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CFontEnumerator::DisplaySizeOf(row.face, row.points), row.shown);
    }
}

// Reads a control's text through a string value that the control fills. A missing control gives
// "(none)" instead of a crash, so the comparison fails with a readable message, and a null string
// counts as empty text.
std::string QcdTextOf(IQuiControl* control)
{
    if (control == nullptr)
        return "(none)";
    // The pointer adopts the new value's first reference and drops it on return, after the text
    // has been copied into the returned string.
    RefPtr<IBDValue> value = RefPtr<IBDValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, kValueString));
    control->GetValue(value.Get());
    return value->GetString() != nullptr ? value->GetString() : "";
}

// Adds nothing to the interface: the tests here only compare its address to see which control
// received the handler.
class QcdFontHandler final : public IQuiControlEvent
{
};

TEST_F(FontBoxTest, FaceBoxListsUsableFamilies)
{
    platform().fonts = {{"Big", 40, false}, {"Arial", 32, false},     {"Small", 9, true},
                        {"Mid", 15, false}, {"@x", 12, false},        {kQcdSixteen, 12, false},
                        {"", 12, false},    {kQcdThousand, 12, false}};
    // Declared before the box so that it is destroyed after it, since the parameter carries its
    // bare address.
    QcdFontHandler handler;
    // The parameter is split up: the name goes to the box, while the id and the handler go to the
    // list inside the drop-down.
    CQcdFont::CQcdFontParam param{4711, "face_combo", "arrow.bmp", &handler};
    RefPtr<IQuiControl> box = QcdAdopt(CQcdFont::CreateFontFaceBox(gui, param));
    auto* combo = dynamic_cast<IQuiCombo*>(box.Get());
    ASSERT_NE(combo, nullptr);
    EXPECT_STREQ(box->GetName(), "face_combo");
    // The starting text is fixed; none of the fonts above is called Tahoma.
    EXPECT_EQ(QcdTextOf(combo->GetTextControl()), "Tahoma");
    IQuiControl* room = nullptr;
    IQuiControl* list = QcdFaceList(combo, &room);
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(room->GetName(), "room");
    ASSERT_NE(dynamic_cast<IQuiSupplyRoom*>(room), nullptr);
    EXPECT_NE(dynamic_cast<IQuiSupplyRoom*>(room)->GetSupplier(), nullptr);
    EXPECT_EQ(list->GetID(), 4711);
    EXPECT_EQ(list->GetEventHandler(nullptr), &handler);

    std::vector<std::string> listed;
    // The walk ends at the first index without an item, so the look-up must answer null just past
    // the end.
    for (int index = 0; QcdBoxItem(list, index) != nullptr; ++index) {
        // The bag is what a placeholder carries of its font: the face under "n", the display size
        // under "s" and the bold mark under "b".
        IBDPropBag* bag = QcdBoxItem(list, index)->GetUserBag(false);
        ASSERT_NE(bag, nullptr);
        listed.push_back(std::string(bag->GetString("n")) + " " + std::to_string(bag->GetInt("s")) +
                         (bag->GetBool("b") ? " bold" : ""));
    }
    // Three of the eight records remain, in their first order: 32 points become 24 and are held to
    // 12, 9 become 6 and are raised to 8, and 15 become 11. Big fails on its size, @x as a
    // vertical face, and the other three on the length of their names.
    EXPECT_EQ(listed, (std::vector<std::string>{"Arial 12", "Small 8 bold", "Mid 11"}));
    // Each placeholder's look-up passes the list and finds the room's supplier.
    IGPWidgetImpl* placeholder = WidgetFromControl(QcdBoxItem(list, 0));
    ASSERT_NE(placeholder, nullptr);
    EXPECT_NE(placeholder->GetSupplier(), nullptr);
    EXPECT_EQ(placeholder->GetSupplier(), WidgetFromControl(room)->GetSupplier());

    // The supplier makes an item's control from its bag.
    IQuiControlSupplier* supplier = dynamic_cast<IQuiSupplyRoom*>(room)->GetSupplier();
    RefPtr<IQuiControl> item = QcdAdopt(supplier->CreateControl(QcdBoxItem(list, 1)));
    ASSERT_TRUE(item);
    IQuiControl* face = item->FindControl(CQcdFont::CONTROL_NAME_FONTFACE, nullptr, true);
    EXPECT_EQ(QcdTextOf(face), "Small");
    // Shown in its own face, at the display size and weight of its bag.
    EXPECT_EQ(QcdFontOf(face), "8 b ff000000");
    auto* faceText = dynamic_cast<IQuiTextBase*>(face);
    ASSERT_NE(faceText, nullptr);
    EXPECT_STREQ(faceText->GetFont()->GetFace(), "Small");
    // A regular font as the counterpart: the weight follows the bag, printed as b for bold and -
    // for regular.
    RefPtr<IQuiControl> regular = QcdAdopt(supplier->CreateControl(QcdBoxItem(list, 0)));
    EXPECT_EQ(QcdFontOf(regular->FindControl(CQcdFont::CONTROL_NAME_FONTFACE, nullptr, true)),
              "12 - ff000000");
    // Updating refills an existing control from another placeholder's bag, so the item built for
    // Small must now read Mid.
    supplier->UpdateControl(QcdBoxItem(list, 2), item.Get());
    EXPECT_EQ(QcdTextOf(item->FindControl(CQcdFont::CONTROL_NAME_FONTFACE, nullptr, true)), "Mid");
    EXPECT_EQ(supplier->CreateControl(nullptr), nullptr);
}

// With no fonts set the box is still built: its starting text does not depend on the list, and a
// null name, picture and handler are accepted.
TEST_F(FontBoxTest, FaceBoxWithoutFontsStillShowsTahoma)
{
    CQcdFont::CQcdFontParam param{1, nullptr, nullptr, nullptr};
    RefPtr<IQuiControl> box = QcdAdopt(CQcdFont::CreateFontFaceBox(gui, param));
    auto* combo = dynamic_cast<IQuiCombo*>(box.Get());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(QcdTextOf(combo->GetTextControl()), "Tahoma");
    IQuiControl* room = nullptr;
    IQuiControl* list = QcdFaceList(combo, &room);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(QcdBoxItem(list, 0), nullptr);
    EXPECT_EQ(list->GetEventHandler(nullptr), nullptr);
    // Both forms, with and without a border colour, give null when there is no toolkit to build
    // from.
    EXPECT_EQ(CQcdFont::CreateFontFaceBox(nullptr, param), nullptr);
    EXPECT_EQ(CQcdFont::CreateFontFaceBox(nullptr, param, 0xff0000ff), nullptr);
}

TEST_F(FontBoxTest, SizeBoxListsSeventeenSizes)
{
    QcdFontHandler handler;
    CQcdFont::CQcdFontParam param{12, "size_combo", "arrow.bmp", &handler};
    RefPtr<IQuiControl> box = QcdAdopt(CQcdFont::CreateFontSizeBox(gui, param));
    auto* combo = dynamic_cast<IQuiCombo*>(box.Get());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(QcdTextOf(combo->GetTextControl()), "9");
    auto* list = dynamic_cast<IQuiList*>(combo->GetListControl());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(combo->GetListControl()->GetID(), 12);
    EXPECT_EQ(combo->GetListControl()->GetEventHandler(nullptr), &handler);
    std::vector<std::string> sizes;
    // Each in cell 0 of the list's one column (a list starts without columns, and the faces
    // stood in the rows' own controls, which the drop-down drew nothing of).
    EXPECT_NE(list->GetColumnSeat(0), nullptr);
    // Rows are counted by asking until one is missing, so an extra or a lost row shows up in the
    // comparison below.
    for (int row = 0; list->GetRow(row) != nullptr; ++row) {
        IQuiControl* cell = list->GetCellControl(row, 0);
        ASSERT_NE(cell, nullptr) << row;
        IQuiControl* size = cell->FindControl(CQcdFont::CONTROL_NAME_FONTSIZE, nullptr, true);
        sizes.push_back(QcdTextOf(size));
        // The label's own font stays at 9 whatever size it names, unlike a face item, which is
        // drawn at the size in its bag.
        EXPECT_EQ(QcdFontOf(size), "9 - ff000000") << row;
    }
    EXPECT_EQ(sizes, (std::vector<std::string>{"6", "8", "9", "10", "11", "12", "14", "16", "18", "20", "22",
                                               "24", "26", "28", "36", "48", "72"}));
    EXPECT_EQ(CQcdFont::CreateFontSizeBox(nullptr, param), nullptr);
}

// The count a control's widget holds, read by taking one and giving it back.
int QcdCountOf(IQuiControl* control)
{
    control->AddRef();
    return control->Release();
}

// The drop-down's popup and arrangement settings.
struct QcdDropSettings
{
    // Both pointers are borrowed from the drop-down and must not be used once the combo is gone.
    IGPPopupSettingImpl* popup = nullptr;
    CQuiArrangeSetting* arrange = nullptr;
};

QcdDropSettings QcdDropSettingsOf(IQuiCombo* combo)
{
    auto* dropdown = dynamic_cast<IQuiDropdown*>(combo->GetDropdownControl());
    // A combo without a drop-down gives two null pointers, which the callers' assertions on the
    // settings then report.
    if (dropdown == nullptr)
        return {};
    // The popup setting is cast without a check, so the drop-down must really hold an
    // IGPPopupSettingImpl; a wrong arrangement setting would come back as null.
    return {static_cast<IGPPopupSettingImpl*>(dropdown->GetPopupSetting()),
            dynamic_cast<CQuiArrangeSetting*>(dropdown->GetArrangeSetting())};
}

// Each labelled box opens its drop-down below the border, its top row on the border's bottom
// edge and as wide as the border (the pixel the popup adds comes off again); the face list
// no higher than 390. The border holds the combo, which holds the drop-down: anchoring it
// there leaves the border's count alone, and releasing the border frees the combo.
TEST_F(FontBoxTest, LabelledBoxesSitInColouredBorder)
{
    CQcdFont::CQcdFontParam param{3, "labelled", "arrow.bmp", nullptr};
    struct Case
    {
        const char* name;
        bool face;
        uint8_t vertMode;
        int32_t vertValue;
    };
    // The face list pairs mode 11 with its limit of 390, while the size list has another mode and
    // the value 0.
    const Case cases[] = {
        {"face", true, 11, 390},
        {"size", false, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IQuiControl> border = QcdAdopt(c.face ? CQcdFont::CreateFontFaceBox(gui, param, 0xff336699)
                                                     : CQcdFont::CreateFontSizeBox(gui, param, 0xff336699));
        auto* buddy = dynamic_cast<IQuiBuddy*>(border.Get());
        ASSERT_NE(buddy, nullptr);
        EXPECT_EQ(buddy->GetOptions(), 0x01010101u);
        EXPECT_EQ(QcdCountOf(border.Get()), 1);
        // Takes a reference of its own, so the combo can still be examined after the border is
        // released.
        RefPtr<IQuiControl> held(buddy->GetControl());
        auto* combo = dynamic_cast<IQuiCombo*>(held.Get());
        ASSERT_NE(combo, nullptr);
        // The name in the parameter lands on the combo inside and not on the border around it.
        EXPECT_STREQ(held->GetName(), "labelled");
        const QcdDropSettings drop = QcdDropSettingsOf(combo);
        ASSERT_NE(drop.popup, nullptr);
        ASSERT_NE(drop.arrange, nullptr);
        IGPWidgetImpl* borderWidget = WidgetFromControl(border.Get());
        EXPECT_EQ(drop.popup->GetAnchorKind(), IGPPopupSettingImpl::kAnchorWidget);
        EXPECT_EQ(drop.popup->GetAnchorWidget(), borderWidget);
        EXPECT_EQ(drop.popup->GetSide(), 6);
        const QuiArrangeAxis& horz = drop.arrange->GetAxis(true);
        EXPECT_EQ(horz.mode, CQuiArrangeSetting::kModeRelative);
        EXPECT_EQ(horz.HeldWidget(), borderWidget);
        EXPECT_EQ(horz.relativeFlag, 0);
        EXPECT_EQ(drop.arrange->GetAxis(false).mode, c.vertMode);
        EXPECT_EQ(drop.arrange->GetAxis(false).value, c.vertValue);
        // Filled with 9, a value not expected below, so a margin the call leaves unwritten is
        // noticed.
        int8_t margins[4] = {9, 9, 9, 9};
        drop.arrange->GetMargins(&margins[0], &margins[1], &margins[2], &margins[3]);
        // Widened to int because int8_t is a character type and would not print as a plain number
        // in every failure message.
        EXPECT_EQ(std::vector<int>(margins, margins + 4), (std::vector<int>{0, 1, -1, 0}));
        // Read before the border goes: the count must drop by exactly one, the border's own hold
        // on the combo.
        const int combos = QcdCountOf(held.Get());
        border = nullptr;
        EXPECT_EQ(QcdCountOf(held.Get()), combos - 1) << "the border went and let the combo go";
    }
}

// The plain face box's drop-down takes the list's limit too: its scroller measures nothing.
TEST_F(FontBoxTest, ThePlainFaceBoxsDropDownIsAsHighAsTheLimit)
{
    CQcdFont::CQcdFontParam param{3, "plain", "arrow.bmp", nullptr};
    RefPtr<IQuiControl> box = QcdAdopt(CQcdFont::CreateFontFaceBox(gui, param));
    auto* combo = dynamic_cast<IQuiCombo*>(box.Get());
    ASSERT_NE(combo, nullptr);
    const QcdDropSettings drop = QcdDropSettingsOf(combo);
    ASSERT_NE(drop.arrange, nullptr);
    // The same mode and value as in the labelled face box, so the limit belongs to the face list
    // and not to the border.
    EXPECT_EQ(drop.arrange->GetAxis(false).mode, 11);
    EXPECT_EQ(drop.arrange->GetAxis(false).value, 390);
    // Below the combo itself, at least its width.
    EXPECT_EQ(drop.popup->GetAnchorWidget(), WidgetFromControl(box.Get()));
    EXPECT_EQ(drop.arrange->GetAxis(true).relativeFlag, 1);
}

} // namespace
