#include <gtest/gtest.h>

#include "QCD/CQcdColor.h"
#include "QCD/CQcdColorDialog.h"
#include "QUI/CQuiPopupper.h"
#include "QUI/IQuiArrangeSetting.h"
#include "QUI/IQuiPopupper.h"
#include "common_dialog/colors/CQcdColorPopupper.h"
#include "common_dialog/support/QcdTestKit.h"
#include "gui/toolkit/content/CQuiArrangeSetting.h"
#include "gui/toolkit/content/CQuiPopupperInternal.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/popups/IGPPopupSettingImpl.h"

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
}

// The palette is a popupper of the library's own class derived from the toolkit's, not a
// drop-down's borrowed one: a docking popup window sized to its body, opening below the
// rectangle its opener gives, that made and keeps the colour dialog of its button.
TEST_F(ColorPaletteTest, ThePaletteIsTheLibrarysOwnPopupperHoldingItsDialog)
{
    CQcdColor::CPopupperParam param{0, 0xff123456};
    const int32_t live = CQuiPopupper::GetLiveCount();
    IQuiPopupper* palette = CQcdColor::CreatePopupper(gui, 2, 3, nullptr, param);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(dynamic_cast<CQuiPopupperInternal*>(palette), nullptr) << "a drop-down's popupper";
    auto* own = dynamic_cast<CQcdColorPopupper*>(palette);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(own->GetDialog(), nullptr);
    EXPECT_EQ(own->GetDialog()->GetColor(), 0xff123456u);
    EXPECT_FALSE(own->IsSashMode());
    EXPECT_TRUE(own->IsDocking());
    auto* arrangement = dynamic_cast<CQuiArrangeSetting*>(own->GetArrangeSetting());
    ASSERT_NE(arrangement, nullptr);
    for (bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal);
        EXPECT_EQ(arrangement->GetAxis(horizontal).mode, 8) << "sized to its body";
    }
    auto* placement = static_cast<IGPPopupSettingImpl*>(own->GetPopupSetting());
    EXPECT_EQ(placement->GetAnchorKind(), IGPPopupSettingImpl::kAnchorCallerRect);
    EXPECT_EQ(placement->GetSide(), 6);
    EXPECT_GT(CQuiPopupper::GetLiveCount(), live);
    EXPECT_EQ(palette->Release(), 0);
    // The dialog's window keeps a tooltip popupper: it went with the palette too.
    EXPECT_EQ(CQuiPopupper::GetLiveCount(), live) << "the release frees the palette and its dialog";
}

} // namespace
