#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QCD/CQcdButton.h"
#include "QCD/CQcdCaption.h"
#include "QCD/CQcdControl.h"
#include "QCD/CQcdList.h"
#include "QUI/IQuiControlEvent.h"
#include "QUI/IQuiEmptyTip.h"
#include "QUI/IQuiStatic.h"
#include "QUI/IQuiTabPages.h"
#include "common_dialog/support/QcdTestKit.h"

// The texts the factories make: their words, fonts, colours and paragraph options.

namespace {

using QcdTextStyleTest = QcdFactoryTest;

struct TextStyleCase
{
    const char* name;
    std::function<IQuiControl*(IQXVGui*)> make;
    const char* text; // the text control looked for under the made control
    const char* font; // as QcdFontOf writes it
    int paragraph;    // the first paragraph header's option nibble; -1 unchecked
};

const TextStyleCase kTextStyleCases[] = {
    {"text caption title", [](IQXVGui* gui) { return CQcdCaption::CreateCaption(gui, "Colours"); }, "Colours",
     "9 - ffffffff", -1},
    {"tab caption title",
     [](IQXVGui* gui) { return CQcdCaption::CreateTabCaption(gui, "Tabs", nullptr, false); }, "Tabs",
     "9 b ff080808", 4},
    {"first title's tip", [](IQXVGui* gui) { return CQcdCaption::CreateTitle1(gui, "x", nullptr); }, "#tip",
     "10 b ff000080", -1},
    {"second title", [](IQXVGui* gui) { return CQcdCaption::CreateTitle2(gui, "ignored"); }, "2",
     "9 - ffeeeeee", -1},
    {"search box tip", [](IQXVGui* gui) { return CQcdControl::CreateSearchBox(gui, "find", nullptr, 0); },
     "find", "9 - ffc0c0c0", -1},
    {"column header", [](IQXVGui* gui) { return CQcdList::CreateColumnHeader(gui, "Name", 1); }, "Name",
     "9 - ff000000", -1},
    {"link button",
     [](IQXVGui* gui) { return CQcdButton::CreateLinkButton(gui, 7, "more", 11, 0xff0000ff, 0xff00ff00); },
     "more", "11 - ff0000ff u", -1},
    {"simple button", [](IQXVGui* gui) { return CQcdButton::CreateSimpleButton(gui, "", "go", 2, 0, 0, 0); },
     "go", "9 - ff080808", -1},
};

TEST_F(QcdTextStyleTest, FactoriesTextsTakeTheirFonts)
{
    for (const TextStyleCase& row : kTextStyleCases) {
        SCOPED_TRACE(row.name);
        RefPtr<IQuiControl> made = QcdAdopt(row.make(gui));
        ASSERT_TRUE(made);
        IQuiControl* text = row.text[0] == '#' ? made->FindControl(row.text + 1, nullptr, false)
                                               : QcdFindText(made.Get(), row.text);
        ASSERT_NE(text, nullptr) << "no text control shows \"" << row.text << "\"";
        EXPECT_EQ(QcdFontOf(text), row.font);
        if (row.paragraph >= 0) {
            EXPECT_EQ(dynamic_cast<IQuiTextX*>(text)->GetAlign(true), row.paragraph);
        }
    }
}

// The first title's static is handed out to be filled: it is the named static, bold and
// white, and the tip's "1" is another static.
TEST_F(QcdTextStyleTest, FirstTitleHandsOutItsWhiteStatic)
{
    IQuiControl* title = nullptr;
    RefPtr<IQuiControl> tip = QcdAdopt(CQcdCaption::CreateTitle1(gui, "ignored", &title));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title, tip->FindControl("title1", nullptr, false));
    EXPECT_NE(dynamic_cast<IQuiStatic*>(title), nullptr);
    EXPECT_EQ(QcdFontOf(title), "10 b ffffffff");
    EXPECT_EQ(QcdControlText(title), "");
    IQuiControl* hint = tip->FindControl("tip", nullptr, false);
    EXPECT_NE(hint, title);
    EXPECT_EQ(QcdControlText(hint), "1");
}

// The icon-and-text button marks its text's highlight in the library's orange.
TEST_F(QcdTextStyleTest, IconTextButtonHighlightsItsText)
{
    RefPtr<IQuiControl> button = QcdAdopt(CQcdButton::CreateButton(gui, "ok.png", "OK", 5));
    auto* text = dynamic_cast<IQuiStatic*>(QcdFindText(button.Get(), "OK"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetHighlight(), 0xffc08000u);
}

} // namespace

namespace {

// Counts the changes an edit reports and keeps the text each one reads.
class QcdChangeCounter final : public IQuiControlEvent
{
public:
    bool OnValueChanged(int32_t, QuiEventRecord* record, IBDPropBag*) override
    {
        texts.push_back(QcdControlText(record != nullptr ? record->registrar : nullptr));
        return true;
    }

    std::vector<std::string> texts;
};

// The search box's edit reports each typed character to the handler.
TEST_F(QcdTextStyleTest, SearchBoxReportsTypingToTheHandler)
{
    QcdChangeCounter heard;
    RefPtr<IQuiControl> search = QcdAdopt(CQcdControl::CreateSearchBox(gui, "Search", &heard, 0));
    IQuiControl* hint = QcdFindText(search.Get(), "Search");
    ASSERT_NE(hint, nullptr);
    IQuiControl* edit = nullptr;
    for (IQuiControl* at = hint->GetParent(); at != nullptr && edit == nullptr; at = at->GetParent()) {
        if (auto* tip = dynamic_cast<IQuiEmptyTip*>(at))
            edit = tip->GetContent();
    }
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(QcdTypeInto(edit, "ab"));
    EXPECT_EQ(heard.texts.size(), 2u) << "one change a character";
    EXPECT_EQ(QcdControlText(edit), "ab");
}

} // namespace
