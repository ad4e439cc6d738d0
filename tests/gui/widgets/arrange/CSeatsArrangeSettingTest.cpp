/*
 * Tests the settings object that keeps mode, number, span, tag and alignment for each axis, with
 * true meaning horizontal. Unset axes answer defaults, the fields of one axis do not disturb each
 * other or the other axis, and a consulted widget is held by reference and shared with clones.
 */
#include "gui/widgets/arrange/CSeatsArrangeSetting.h"

#include <memory>

#include <gtest/gtest.h>

#include "common/support/ProbeObject.h"

namespace {

TEST(CSeatsArrangeSettingTest, AxesWithoutRecordsAnswerTheDefaults)
{
    CSeatsArrangeSetting setting;
    for (bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal);
        EXPECT_EQ(setting.GetMode(horizontal), kModeSize);
        EXPECT_EQ(setting.GetValue(horizontal), 0);
        EXPECT_EQ(setting.GetSpan(horizontal), 1);
        EXPECT_EQ(setting.GetTag(horizontal), 0);
        EXPECT_EQ(setting.GetAlignment(horizontal), 0);
    }
}

TEST(CSeatsArrangeSettingTest, FieldsOfEachAxisStayApart)
{
    CSeatsArrangeSetting setting;
    setting.SetHorzMode(5, 30);
    // A mode outside the known range reads back as size, but its number, 12, is kept.
    setting.SetVertMode(255, 12);
    setting.SetSpans(3, 2);
    setting.SetTag(true, 9);
    setting.SetAlignment(false, 7);
    EXPECT_EQ(setting.GetMode(true), 5);
    EXPECT_EQ(setting.GetValue(true), 30);
    EXPECT_EQ(setting.GetMode(false), kModeSize);
    EXPECT_EQ(setting.GetValue(false), 12);
    EXPECT_EQ(setting.GetSpan(true), 3);
    EXPECT_EQ(setting.GetSpan(false), 2);
    EXPECT_EQ(setting.GetTag(true), 9);
    EXPECT_EQ(setting.GetTag(false), 0);
    EXPECT_EQ(setting.GetAlignment(false), 7);
    EXPECT_EQ(setting.GetAlignment(true), 0);
    // Wider values keep to their fields.
    setting.SetTag(true, 0x1F);
    // The tag keeps four bits: 0x1F is cut to 0xF, and the extra bit reaches neither the span nor
    // the alignment.
    EXPECT_EQ(setting.GetTag(true), 0xF);
    EXPECT_EQ(setting.GetSpan(true), 3);
    EXPECT_EQ(setting.GetAlignment(true), 0);
}

TEST(CSeatsArrangeSettingTest, ConsultHoldsTheWidgetAndClonesShareIt)
{
    ProbeRecord record;
    auto* widget = new ProbeObject(record);
    auto setting = std::make_unique<CSeatsArrangeSetting>();
    setting->SetConsult(false, widget, 2);
    EXPECT_EQ(record.count, 2);
    EXPECT_EQ(setting->GetMode(false), kModeConsult);
    std::unique_ptr<CSeatsArrangeSetting> clone(setting->Clone());
    ASSERT_NE(clone, nullptr);
    // Test, setting and clone each hold one reference.
    EXPECT_EQ(record.count, 3);
    EXPECT_EQ(clone->GetMode(false), kModeConsult);
    setting->SetVertMode(kModeFill, 0);
    // Another mode drops only the setting's reference; the clone goes on holding the widget until
    // it is destroyed.
    EXPECT_EQ(record.count, 2);
    setting.reset();
    clone.reset();
    EXPECT_EQ(record.count, 1);
    widget->Release();
    EXPECT_TRUE(record.deleted);
}

} // namespace
