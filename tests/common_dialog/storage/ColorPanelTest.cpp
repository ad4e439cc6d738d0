#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDPropBag.h"
#include "BD/IBDValueTable.h"
#include "GP/IGPPainterBackground.h"
#include "GP/IGPWidgetPlacer.h"
#include "QCD/CQcdColor.h"
#include "QCD/CQcdColorDialog.h"
#include "QCD/CQcdColorPanel.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiControlEvent.h"
#include "QUI/IQuiPopup.h"
#include "QUI/IQuiPopupper.h"
#include "QUI/IQuiPositioner.h"
#include "QUI/IQuiTable.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPPoint.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "common_dialog/colors/CQcdColorPanelImpl.h"
#include "common_dialog/colors/ColorWidgets.h"
#include "common_dialog/kit/QcdKit.h"
#include "common_dialog/storage/StorageTestKit.h"
#include "common_dialog/support/QcdTestKit.h"

// The colour panel's controls kept in step from each source, its recent colours read from
// and written to the Documents folder, and the colour button and palette.

namespace {

constexpr uint32_t kQcdPureBlue = 0xffff0000;

class ColorPanelTest : public QcdStorageTest
{
protected:
    std::string RecentPath() { return folder / "CommonDialog/recent_color.csv"; }
    void WriteRecent(const std::string& text) { WriteFileBytes(RecentPath(), text); }
    std::string ReadRecent() { return ReadFileBytes(RecentPath()); }

    IQuiControl* Build(CQcdColorPanel::CQcdColorPanelImpl& panel, uint32_t color)
    {
        IQuiControl* root = panel.Build(gui, color, true);
        EXPECT_NE(root, nullptr);
        return root;
    }
    static CGPPoint Marker(CQcdColorPanel::CQcdColorPanelImpl& panel, const char* name)
    {
        auto* positioner = dynamic_cast<IQuiPositioner*>(panel.root->FindControl(name, nullptr, false));
        CGPPoint offset(-1, -1);
        if (positioner != nullptr)
            positioner->GetOffset(&offset.x, &offset.y);
        return offset;
    }
    static uint32_t Swatch(IQuiControl* root, const char* name)
    {
        auto* background = dynamic_cast<IQuiBackground*>(root->FindControl(name, nullptr, false));
        auto* painter =
            background != nullptr ? dynamic_cast<IGPPainterBackground*>(background->GetPainter()) : nullptr;
        return painter != nullptr && painter->GetNormalBrush() != nullptr
                   ? painter->GetNormalBrush()->GetColor()
                   : 0;
    }
    // A pointer event of a positioner at the offset from its corner.
    static RefPtr<IBDPropBag> PointerBag(int x, int y, bool inside)
    {
        RefPtr<IBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
        bag->SetPoint("seat_origin", CGPPoint(100, 50));
        bag->SetPoint("point", CGPPoint(100 + x, 50 + y));
        bag->SetBool("in_me", &inside);
        return bag;
    }
};

TEST_F(ColorPanelTest, InitialColourFillsEveryField)
{
    CQcdColorPanel::CQcdColorPanelImpl panel;
    IQuiControl* root = Build(panel, kQcdPureBlue);
    EXPECT_EQ(panel.fields.hue, 239);
    EXPECT_EQ(panel.fields.saturation, 255);
    EXPECT_EQ(panel.fields.lightness, 127);
    EXPECT_EQ(Marker(panel, "hsp"), CGPPoint(239, 255));
    EXPECT_EQ(Marker(panel, "lp").y, 127);
    EXPECT_EQ(Marker(panel, "rp").y, 0);
    EXPECT_EQ(Marker(panel, "bp").y, 255);
    EXPECT_EQ(Swatch(root, "sc"), kQcdPureBlue);
    for (const char* name : {"hsp", "lp", "rp", "gp", "bp"})
        EXPECT_NE(root->FindControl(name, nullptr, false), nullptr) << name;
}

// Every field's edit shows its number; characters typed into an edit reach the panel as the
// edit's changes and the other fields follow, the typed edit itself left as typed.
TEST_F(ColorPanelTest, FieldEditsShowTheNumbersAndTakeTypedCharacters)
{
    CQcdColorPanel::CQcdColorPanelImpl panel;
    IQuiControl* root = Build(panel, kQcdPureBlue);
    const std::vector<std::string> shown = {"239", "255", "127", "0", "0", "255"};
    std::vector<std::string> texts;
    for (const char* name : {"h", "s", "l", "r", "g", "b"})
        texts.push_back(QcdControlText(root->FindControl(name, nullptr, false)));
    EXPECT_EQ(texts, shown);
    // The labels are the dialog strings' texts (the keys here).
    EXPECT_NE(QcdFindText(root, "IDS_COLORPANEL_H"), nullptr);
    EXPECT_NE(QcdFindText(root, "IDS_COLORPANEL_B"), nullptr);

    QcdSetText(root->FindControl("h", nullptr, false), "");
    ASSERT_TRUE(QcdTypeInto(root->FindControl("h", nullptr, false), "120"));
    EXPECT_EQ(QcdControlText(root->FindControl("h", nullptr, false)), "120");
    EXPECT_EQ(panel.fields.hue, 120);
    EXPECT_EQ(Marker(panel, "hsp"), CGPPoint(120, 255));
    EXPECT_EQ(QcdControlText(root->FindControl("g", nullptr, false)),
              std::to_string(panel.fields.channels[1]));
    EXPECT_NE(panel.fields.channels[1], 0) << "green follows a hue of 120";
    EXPECT_EQ(Swatch(root, "sc"), panel.fields.selected);
}

// Each field's edit sits in a border of the field's width, whatever its text measures.
TEST_F(ColorPanelTest, FieldEditsTakeTheirWidths)
{
    CQcdColorPanel::CQcdColorPanelImpl panel;
    IQuiControl* root = Build(panel, kQcdPureBlue);
    const struct
    {
        const char* name;
        int32_t width;
    } widths[] = {{"h", 45}, {"s", 56}, {"l", 45}, {"r", 36}, {"g", 36}, {"b", 36}};
    for (const auto& field : widths) {
        SCOPED_TRACE(field.name);
        IQuiControl* column = root->FindControl(field.name, nullptr, false);
        for (int up = 0; up < 3 && column != nullptr; ++up)
            column = column->GetParent();
        ASSERT_NE(column, nullptr);
        auto* seat = dynamic_cast<IGPWidgetPlacer*>(column->GetSeat());
        ASSERT_NE(seat, nullptr);
        int32_t width = -1;
        seat->MeasureSeat(nullptr, &width, nullptr);
        EXPECT_EQ(width, field.width);
    }
}

// An edit that reports a change while showing the number the panel wrote changes nothing:
// read back as typed it would round every other field through one more conversion.
TEST_F(ColorPanelTest, EditReportingItsOwnNumberChangesNothing)
{
    for (uint32_t color : {0xff0a0bfeu, 0xff204080u, 0xff13a014u}) {
        SCOPED_TRACE(color);
        CQcdColorPanel::CQcdColorPanelImpl panel;
        IQuiControl* root = Build(panel, color);
        for (const char* name : {"h", "s", "l", "r", "g", "b"}) {
            SCOPED_TRACE(name);
            const QcdColorFields before = panel.fields;
            IQuiControl* edit = root->FindControl(name, nullptr, false);
            QcdSetText(edit, QcdControlText(edit).c_str());
            EXPECT_EQ(panel.fields.selected, before.selected);
            EXPECT_EQ(panel.fields.hue, before.hue);
            EXPECT_EQ(panel.fields.saturation, before.saturation);
            EXPECT_EQ(panel.fields.lightness, before.lightness);
        }
    }
}

struct TypedCase
{
    const char* name;
    int field;
    const char* text;
    bool accepted;
};

const TypedCase kTypedCases[] = {
    {"hue 360", kQcdColorFieldH, "360", false},
    {"hue 359", kQcdColorFieldH, "359", true},
    {"hue in blanks", kQcdColorFieldH, " \t120\r\n", true},
    {"wraps to 100 in 16 bits", kQcdColorFieldH, "65636", false},
    {"negative", kQcdColorFieldS, "-1", false},
    {"not a number", kQcdColorFieldL, "1a", false},
    {"empty", kQcdColorFieldR, "", false},
    {"channel 256", kQcdColorFieldG, "256", false},
    {"null", kQcdColorFieldB, nullptr, false},
};

// A refused text changes nothing at all; an accepted hue moves the "hsp" marker there.
TEST_F(ColorPanelTest, TypedTextsOutOfRangeAreRefused)
{
    for (const TypedCase& row : kTypedCases) {
        SCOPED_TRACE(row.name);
        CQcdColorPanel::CQcdColorPanelImpl panel;
        IQuiControl* root = Build(panel, 0xff204080);
        const QcdColorFields before = panel.fields;
        const CGPPoint marker = Marker(panel, "hsp");
        EXPECT_EQ(panel.Typed(row.field, row.text), row.accepted);
        if (!row.accepted) {
            EXPECT_EQ(panel.fields.selected, before.selected);
            EXPECT_EQ(panel.fields.hue, before.hue);
            EXPECT_EQ(Marker(panel, "hsp"), marker);
            EXPECT_EQ(Swatch(root, "sc"), before.selected);
        }
    }
    CQcdColorPanel::CQcdColorPanelImpl panel;
    Build(panel, 0xff204080);
    ASSERT_TRUE(panel.Typed(kQcdColorFieldH, "359"));
    EXPECT_EQ(Marker(panel, "hsp").x, 359);
}

// Each source writes the other representations: a pointer in "hsp" keeps that marker where
// it was put, a typed lightness moves only the "lp" marker, a typed green moves h, s, l and
// their markers and the "g" marker.
TEST_F(ColorPanelTest, EachSourceWritesTheOthers)
{
    CQcdColorPanel::CQcdColorPanelImpl panel;
    IQuiControl* root = Build(panel, 0xff808080);
    QuiEventRecord record{gui, 0, nullptr, nullptr, 0};
    ASSERT_TRUE(panel.OnClick(kQcdColorFieldHsp, &record, PointerBag(120, 200, true).Get()));
    EXPECT_EQ(Marker(panel, "hsp"), CGPPoint(120, 200));
    EXPECT_EQ(panel.fields.hue, 120);
    EXPECT_EQ(panel.fields.saturation, 200);
    const uint32_t green = panel.fields.selected;
    EXPECT_EQ(Swatch(root, "sc"), green);
    EXPECT_GT(panel.fields.channels[1], panel.fields.channels[0]);
    EXPECT_EQ(Marker(panel, "gp").y, panel.fields.channels[1]);

    const CGPPoint hueMarker = Marker(panel, "hsp");
    ASSERT_TRUE(panel.Typed(kQcdColorFieldL, "200"));
    EXPECT_EQ(Marker(panel, "lp").y, 200);
    EXPECT_EQ(Marker(panel, "hsp"), hueMarker);
    EXPECT_NE(panel.fields.selected, green);
    EXPECT_EQ(Marker(panel, "rp").y, panel.fields.channels[0]);
    EXPECT_EQ(Swatch(root, "sc"), panel.fields.selected);

    ASSERT_TRUE(panel.Typed(kQcdColorFieldG, "0"));
    EXPECT_EQ(Marker(panel, "gp").y, 0);
    EXPECT_EQ(Marker(panel, "hsp"), CGPPoint(panel.fields.hue, panel.fields.saturation));
    EXPECT_EQ(Marker(panel, "lp").y, panel.fields.lightness);
    EXPECT_EQ(Swatch(root, "sc") & 0xff00u, 0u);
}

// A drag move sets the value; a drag ending outside puts the marker back to the fields; a
// point left of or above the picture is refused.
TEST_F(ColorPanelTest, PointerOutsideThePictureChangesNothing)
{
    CQcdColorPanel::CQcdColorPanelImpl panel;
    Build(panel, 0xff808080);
    QuiEventRecord record{gui, 0, nullptr, nullptr, 0};
    ASSERT_TRUE(panel.OnDragStart(kQcdColorFieldL, &record, PointerBag(3, 40, true).Get()));
    EXPECT_EQ(panel.fields.lightness, 40);
    EXPECT_FALSE(panel.OnClick(kQcdColorFieldL, &record, PointerBag(3, -1, true).Get()));
    EXPECT_FALSE(panel.OnClick(kQcdColorFieldHsp, &record, PointerBag(-1, 3, true).Get()));
    EXPECT_FALSE(panel.OnClick(kQcdColorFieldHsp, &record, PointerBag(360, 3, true).Get()));
    EXPECT_EQ(panel.fields.lightness, 40);
    auto* lightness = dynamic_cast<IQuiPositioner*>(panel.root->FindControl("lp", nullptr, false));
    ASSERT_NE(lightness, nullptr);
    lightness->SetOffset(0, 90); // where a drag left it
    EXPECT_FALSE(panel.OnDragEnd(kQcdColorFieldL, &record, PointerBag(3, 90, true).Get()));
    EXPECT_TRUE(panel.OnDragEnd(kQcdColorFieldL, &record, PointerBag(3, 300, false).Get()));
    EXPECT_EQ(Marker(panel, "lp").y, 40);
    // Events of other senders and contexts are not the panel's.
    QuiEventRecord typed{gui, kQcdColorFieldH, nullptr, nullptr, 0};
    EXPECT_FALSE(panel.OnClick(kQcdColorFieldHsp, &typed, PointerBag(1, 1, true).Get()));
    EXPECT_FALSE(panel.OnClick(5, &record, PointerBag(1, 1, true).Get()));
}

TEST_F(ColorPanelTest, RecentSwatchesShowTheFileAndPickAColour)
{
    WriteRecent("255.0.128\ni255\nno colour\n1.2.3.4\n");
    CQcdColorPanel::CQcdColorPanelImpl panel;
    IQuiControl* root = Build(panel, 0xff000000);
    const uint32_t expected[] = {0xff8000ff, 0x000000ff, 0xffffffff, 0x04030201,
                                 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff};
    for (int index = 0; index < 8; ++index) {
        const std::string name = "r" + std::to_string(index);
        EXPECT_EQ(Swatch(root, name.c_str()), expected[index]) << name;
    }
    QuiEventRecord record{gui, 0, nullptr, nullptr, 0};
    ASSERT_TRUE(panel.OnClick(kQcdColorRecentFirst + 3, &record, nullptr));
    // The stored colour itself, its alpha included.
    EXPECT_EQ(panel.fields.selected, 0x04030201u);
    EXPECT_EQ(Swatch(root, "sc"), 0x04030201u);
    EXPECT_EQ(Marker(panel, "rp").y, 1);
}

struct RecentFileCase
{
    const char* name;
    std::string file; // "" with exists false: no file
    bool exists;
    std::string after; // the file once 255.0.128 was remembered
};

std::string RecentRows(int first, int count)
{
    std::string rows;
    for (int index = first; index < first + count; ++index)
        rows += "i" + std::to_string(index) + "\r\n";
    return rows;
}

// The file keeps eight rows once it has them (more when it had more), the new colour last in
// the dotted form; a missing file starts with one row.
TEST_F(ColorPanelTest, RememberingRewritesTheFile)
{
    const RecentFileCase cases[] = {
        {"eight rows", RecentRows(0, 8), true, RecentRows(1, 7) + "255.0.128"},
        {"no file", "", false, "255.0.128"},
        {"empty file", "", true, "255.0.128"},
        {"a thousand rows", RecentRows(0, 1000), true, RecentRows(1, 999) + "255.0.128"},
    };
    for (const RecentFileCase& row : cases) {
        SCOPED_TRACE(row.name);
        std::remove(RecentPath().c_str());
        if (row.exists)
            WriteRecent(row.file);
        CQcdColorPanel panel;
        RefPtr<IQuiControl> root = QcdAdopt(panel.CreatePanel(gui, 0xff8000ff, true));
        ASSERT_TRUE(root);
        EXPECT_EQ(panel.GetSelectColor(false), 0xff8000ffu);
        EXPECT_EQ(ReadRecent(), row.file);
        EXPECT_EQ(panel.GetSelectColor(true), 0xff8000ffu);
        EXPECT_EQ(ReadRecent(), row.after);
    }
}

TEST_F(ColorPanelTest, OddRecentFilesDoNotHarm)
{
    const char* files[] = {"a,b,c,d,e\n1,2\n", ",,,\n", "\"255.0.0\",x\n", "....\n999.0.0\n"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        WriteRecent(file);
        CQcdColorPanel::CQcdColorPanelImpl panel;
        Build(panel, 0xff000000);
        for (int index = 0; index < 8; ++index)
            panel.RecentClicked(index);
        panel.Remember();
    }
}

TEST_F(ColorPanelTest, PanelIsMadeOnceAndCopiesShareIt)
{
    auto* first = new CQcdColorPanel();
    RefPtr<IQuiControl> root = QcdAdopt(first->CreatePanel(gui, 0xff112233, false));
    ASSERT_TRUE(root);
    RefPtr<IQuiControl> again = QcdAdopt(first->CreatePanel(gui, 0xff445566, true));
    EXPECT_EQ(again.Get(), root.Get());
    CQcdColorPanel copy(*first);
    CQcdColorPanel assigned;
    assigned = copy;
    delete first;
    EXPECT_EQ(copy.GetSelectColor(false), 0xff112233u);
    EXPECT_EQ(assigned.GetSelectColor(false), 0xff112233u);
    EXPECT_EQ(CQcdColorPanel().CreatePanel(nullptr, 0, true), nullptr);
}

// The palette counts blue fastest, then green, then red, in steps of 36.
// What a parent box hands a swatch is what the swatch measures: an empty background
// measures nothing, so the swatch's own seat must bring its size.
TEST_F(ColorPanelTest, SwatchesMeasureTheirSizesInTheirParents)
{
    const struct
    {
        int32_t width;
        int32_t height;
    } sizes[] = {{32, 21}, {21, 21}, {20, 20}};
    for (const auto& size : sizes) {
        RefPtr<IQuiControl> parent = RefPtr<IQuiControl>::Adopt(gui->CreateBox("", 0));
        RefPtr<IQuiControl> swatch = QcdMakeSwatch(gui, "face", size.width, size.height);
        auto* items = dynamic_cast<IQuiBoxBase*>(parent.Get());
        ASSERT_NE(items, nullptr);
        auto* seat = dynamic_cast<IGPWidgetPlacer*>(items->AddItem(swatch.Get(), false));
        ASSERT_NE(seat, nullptr);
        int32_t width = -1;
        int32_t height = -1;
        seat->MeasureSeat(nullptr, &width, &height);
        EXPECT_EQ(width, size.width);
        EXPECT_EQ(height, size.height);
        EXPECT_NE(QcdSwatchFace(swatch.Get()), nullptr);
    }
}

// The dialog's window takes the dialog's 567 x 409, centred on the monitor, and no more than
// a smaller monitor gives (it filled the whole monitor).
TEST_F(ColorPanelTest, DialogWindowTakesTheDialogsSize)
{
    QcdExpectDialogWindowRects({{"a large monitor", 1280, 1024, CGPRect(356, 307, 923, 716)},
                                {"a small monitor", 500, 300, CGPRect(0, 0, 500, 300)}},
                               [] { return std::make_unique<CQcdColorDialog>(0xff123456); });
}

// The colour button takes the palette as its popupper (the popup control refused a
// popupper that was not the toolkit's docking one, and the button opened nothing), and the
// palette is anchored at the button as an application does.
TEST_F(ColorPanelTest, ColourButtonTakesThePalette)
{
    CQcdColor::CPopupperParam param{0, 0xff0000ff};
    IQuiPopupper* palette = CQcdColor::CreatePopupper(gui, 4, 8, nullptr, param);
    ASSERT_NE(palette, nullptr);
    IQuiPopup* button = CQcdColor::CreateButton(gui, 0xff2080ff, 2, 0xff808080);
    ASSERT_NE(button, nullptr);
    button->SetPopupper(palette);
    EXPECT_EQ(button->GetPopupper(), palette);
    EXPECT_TRUE(palette->IsDocking());
    EXPECT_EQ(gui->SetPopupAnchor(palette->GetPopupSetting(), button, 6), 0);
    // The placement holds the anchor and the button the palette: the anchor goes first.
    EXPECT_EQ(gui->SetPopupAnchor(palette->GetPopupSetting(), nullptr, 6), 0);
    button->Release();
    palette->Release();
}

TEST_F(ColorPanelTest, PalettePopupperCells)
{
    CQcdColor::CPopupperParam param{0, 0xff0000ff};
    IQuiPopupper* popupper = CQcdColor::CreatePopupper(gui, 2, 5, nullptr, param);
    ASSERT_NE(popupper, nullptr);
    EXPECT_TRUE(popupper->IsDocking());
    popupper->Release();
    IQuiPopup* button = CQcdColor::CreateButton(gui, 0xff00ff00, 2, 0xff808080);
    ASSERT_NE(button, nullptr);
    button->Release();
    EXPECT_EQ(CQcdColor::CreateButton(nullptr, 0, 1, 0), nullptr);
    EXPECT_EQ(CQcdColor::CreatePopupper(nullptr, 1, 1, nullptr, param), nullptr);
}

} // namespace
