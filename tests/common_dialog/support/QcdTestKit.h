#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QUI/IQXVGui.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiControlEvent.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "common_dialog/support/QcdTestResource.h"

class CQuiWindowBase;
class IGPWidgetSeat;

// The toolkit object of the process with a test resource manager handed to it (and to the
// string lookups) for the test's length.
class QcdFactoryTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    IQXVGui* gui = nullptr;
    QcdTestResource* resource = nullptr; // one reference, the test's
};

// A control the factory made, with its reference for the test; null stays null.
RefPtr<IQuiControl> QcdAdopt(IQuiControl* control);
// "name#id" of each control in the box's seats, in order ("-" for an empty seat).
std::vector<std::string> QcdBoxItems(IQuiControl* box);
// The control in the box's seat at the index.
IQuiControl* QcdBoxItem(IQuiControl* box, int index);
// The seat's arrange type and fixed value on the axis (0 horizontal, 1 vertical) as
// "<type> <value>", and its alignment on that axis.
std::string QcdSeatMode(IGPWidgetSeat* seat, uint8_t axis);
int QcdSeatAlign(IGPWidgetSeat* seat, bool horizontal);

// The text of a text control; "" for any other control.
std::string QcdControlText(IQuiControl* control);
// The text control under the root (the root and empty tips' tips included, depth first)
// showing the text.
IQuiControl* QcdFindText(IQuiControl* root, const std::string& text);
// A text control's default font as "<size> <b|-> <colour in hex>", with " u" when
// underlined; "(no font)" for any other control.
std::string QcdFontOf(IQuiControl* text);
// Types the text into the edit control a character at a time as the keyboard sends it: the
// character, then its key released. False when the control is no edit or refuses one.
bool QcdTypeInto(IQuiControl* edit, const char* text);

// The rectangle a dialog's window asks of the platform on a monitor of the given size: the
// dialog builds its content as before its window is made, then the window object answers
// the platform's question before creation as it would for a real window.
CGPRect QcdDialogWindowRect(CQuiWindowBase& dialog, int32_t monitorWidth, int32_t monitorHeight);

struct QcdDialogSizeCase
{
    const char* name;
    int32_t monitorWidth;
    int32_t monitorHeight;
    CGPRect expected;
};

// For each case a new dialog of the maker (a std::unique_ptr) asks its window's rectangle.
template <typename MakeDialog>
void QcdExpectDialogWindowRects(const std::vector<QcdDialogSizeCase>& cases, MakeDialog makeDialog)
{
    for (const QcdDialogSizeCase& row : cases) {
        SCOPED_TRACE(row.name);
        auto dialog = makeDialog();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(QcdDialogWindowRect(*dialog, row.monitorWidth, row.monitorHeight), row.expected);
    }
}

// Counts the selection changes a control reports.
class QcdSelectionCounter final : public IQuiControlEvent
{
public:
    bool OnSelectionChanged(int32_t, QuiEventRecord*, IBDPropBag*) override
    {
        ++changed;
        return false;
    }

    int changed = 0;
};
