#include <gtest/gtest.h>

#include "QCD/CQcdColor.h"
#include "QUI/CQuiPopupper.h"
#include "QUI/IQuiPopupper.h"
#include "common_dialog/colors/ColorPopuppers.h"
#include "common_dialog/support/QcdTestKit.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

// The colour palette's body, measured as its popup window would measure it. Natively only:
// the palette's button opens the colour dialog, whose window base a static program on
// Windows cannot link.

namespace {

using ColorPaletteTest = QcdFactoryTest;

// The palette's body holds every cell, 20 by 20 with a margin of 1 around each, above its
// button: 4 rows of 8 measure at least 176 by 88 (its cells were lost, and the popup showed
// the button alone).
TEST_F(ColorPaletteTest, BodyHoldsEveryCell)
{
    CQcdColor::CPopupperParam param{0, 0xff0000ff};
    IQuiPopupper* palette = CQcdColor::CreatePopupper(gui, 4, 8, nullptr, param);
    ASSERT_NE(palette, nullptr);
    IQuiControl* body = static_cast<CQuiPopupper*>(palette)->GetBodyControl();
    ASSERT_NE(body, nullptr);
    int32_t width = 0;
    int32_t height = 0;
    WidgetFromControl(body)->MeasureSize(nullptr, &width, &height);
    EXPECT_GE(width, 8 * 22);
    EXPECT_GE(height, 4 * 22);
    palette->Release();
    QcdFreeColorPopuppers();
}

} // namespace
