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
#include "QUI/IQuiList.h"
#include "QUI/IQuiSupplyRoom.h"
#include "QUI/IQuiTextBase.h"
#include "common/graphics/CGPFont.h"
#include "common/values/CLQValue.h"
#include "common_dialog/fonts/CFontControlSupplier.h"
#include "common_dialog/fonts/CFontEnumerator.h"
#include "common_dialog/support/QcdPanelKit.h"

// The face filter and display sizes, the face list's placeholders and their controls, the
// size list and the labelled boxes.

namespace {

using FontBoxTest = QcdPanelTest;

struct FaceCase
{
    const char* name;
    const char* face;
    int points;
    std::optional<int> shown;
};

const std::string kQcdSixteen(16, 'S');
const std::string kQcdFifteen(15, 'F');
const std::string kQcdThousand(1000, 'T');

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

std::string QcdTextOf(IQuiControl* control)
{
    if (control == nullptr)
        return "(none)";
    RefPtr<IBDValue> value = RefPtr<IBDValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, kValueString));
    control->GetValue(value.Get());
    return value->GetString() != nullptr ? value->GetString() : "";
}

class QcdFontHandler final : public IQuiControlEvent
{
};

TEST_F(FontBoxTest, FaceBoxListsUsableFamilies)
{
    platform().fonts = {{"Big", 40, false}, {"Arial", 32, false},     {"Small", 9, true},
                        {"Mid", 15, false}, {"@x", 12, false},        {kQcdSixteen, 12, false},
                        {"", 12, false},    {kQcdThousand, 12, false}};
    QcdFontHandler handler;
    CQcdFont::CQcdFontParam param{4711, "face_combo", "arrow.bmp", &handler};
    RefPtr<IQuiControl> box = QcdAdopt(CQcdFont::CreateFontFaceBox(gui, param));
    auto* combo = dynamic_cast<IQuiCombo*>(box.Get());
    ASSERT_NE(combo, nullptr);
    EXPECT_STREQ(box->GetName(), "face_combo");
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
    for (int index = 0; QcdBoxItem(list, index) != nullptr; ++index) {
        IBDPropBag* bag = QcdBoxItem(list, index)->GetUserBag(false);
        ASSERT_NE(bag, nullptr);
        listed.push_back(std::string(bag->GetString("n")) + " " + std::to_string(bag->GetInt("s")) +
                         (bag->GetBool("b") ? " bold" : ""));
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"Arial 12", "Small 8 bold", "Mid 11"}));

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
    RefPtr<IQuiControl> regular = QcdAdopt(supplier->CreateControl(QcdBoxItem(list, 0)));
    EXPECT_EQ(QcdFontOf(regular->FindControl(CQcdFont::CONTROL_NAME_FONTFACE, nullptr, true)),
              "12 - ff000000");
    supplier->UpdateControl(QcdBoxItem(list, 2), item.Get());
    EXPECT_EQ(QcdTextOf(item->FindControl(CQcdFont::CONTROL_NAME_FONTFACE, nullptr, true)), "Mid");
    EXPECT_EQ(supplier->CreateControl(nullptr), nullptr);
}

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
    for (int row = 0; list->GetRow(row) != nullptr; ++row) {
        IQuiControl* cell = list->GetCellControl(row, 0);
        ASSERT_NE(cell, nullptr) << row;
        IQuiControl* size = cell->FindControl(CQcdFont::CONTROL_NAME_FONTSIZE, nullptr, true);
        sizes.push_back(QcdTextOf(size));
        EXPECT_EQ(QcdFontOf(size), "9 - ff000000") << row;
    }
    EXPECT_EQ(sizes, (std::vector<std::string>{"6", "8", "9", "10", "11", "12", "14", "16", "18", "20", "22",
                                               "24", "26", "28", "36", "48", "72"}));
    EXPECT_EQ(CQcdFont::CreateFontSizeBox(nullptr, param), nullptr);
}

TEST_F(FontBoxTest, LabelledBoxesSitInColouredBorder)
{
    CQcdFont::CQcdFontParam param{3, "labelled", "arrow.bmp", nullptr};
    for (bool face : {true, false}) {
        SCOPED_TRACE(face ? "face" : "size");
        RefPtr<IQuiControl> border = QcdAdopt(face ? CQcdFont::CreateFontFaceBox(gui, param, 0xff336699)
                                                   : CQcdFont::CreateFontSizeBox(gui, param, 0xff336699));
        auto* buddy = dynamic_cast<IQuiBuddy*>(border.Get());
        ASSERT_NE(buddy, nullptr);
        EXPECT_EQ(buddy->GetOptions(), 0x01010101u);
        auto* combo = dynamic_cast<IQuiCombo*>(buddy->GetControl());
        ASSERT_NE(combo, nullptr);
        EXPECT_STREQ(buddy->GetControl()->GetName(), "labelled");
    }
}

} // namespace
