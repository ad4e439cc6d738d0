#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "QUI/IQXVGui.h"
#include "QUI/IQuiBoxBase.h"
#include "common/object/RefPtr.h"
#include "common/support/TestMemoryStream.h"
#include "gui/controls/support/ControlKindNames.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// A form saved by the writer of before the seats kept both records: a box holding one
// control of every kind (ids 1 to 108, each named after its kind), seat i with a fill width
// and a fixed height of 20 + i when i % 3 is 0 and a fixed height of 200 + i when i % 3 is
// 1, then a 2 x 3 table with buttons in its cells, a word box and a static with texts. The
// older writer kept only the last record in "arrange.type"/"arrange.size", so that is what
// comes back as the vertical record.
extern const std::string_view kOldFormEveryKind;

namespace older_form_test {

std::string KindOf(IQXVObject* object)
{
    char id[kObjectIdBufferSize] = {};
    return object != nullptr ? object->GetObjectId(id, sizeof id, 0) : "(null)";
}

class OlderFormTest : public ControlKitTest
{
protected:
    IQXVGui* gui = GetToolkitObject();
};

TEST_F(OlderFormTest, LoadsWithKindsIdsNamesAndTheVerticalRecord)
{
    RefPtr<TestMemoryStream> input = TestMemoryStream::Create(std::string(kOldFormEveryKind));
    auto loaded = RefPtr<IQXVObject>::Adopt(gui->LoadGuiObject(input.Get(), nullptr));
    auto* form = dynamic_cast<IQuiBoxBase*>(loaded.Get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(KindOf(loaded.Get()), "box");
    EXPECT_STREQ(form->GetName(), "form");

    struct Expected
    {
        std::string kind;
        int32_t id;
        std::string name;
        uint8_t vertMode;
        int32_t vertValue;
    };
    std::vector<Expected> expected;
    int index = 0;
    for (const char* kind : kControlKindNames) {
        const uint8_t mode = index % 3 == 2 ? 8 : 1;
        const int32_t value = index % 3 == 0 ? 20 + index : index % 3 == 1 ? 200 + index : 0;
        expected.push_back({kind, index + 1, kind, mode, value});
        ++index;
    }
    expected.push_back({"table", 200, "cells", 8, 0});
    expected.push_back({"wordbox", 201, "words", 8, 0});
    expected.push_back({"static", 202, "label", 8, 0});

    for (size_t at = 0; at < expected.size(); ++at) {
        const Expected& row = expected[at];
        SCOPED_TRACE(row.kind + " at " + std::to_string(at));
        IGPWidgetSeat* seat = form->GetSeatAt(static_cast<int32_t>(at));
        ASSERT_NE(seat, nullptr);
        IQuiControl* child = form->GetSeatControl(seat);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(KindOf(child), row.kind);
        EXPECT_EQ(child->GetID(), row.id);
        EXPECT_EQ(std::string(child->GetName()), row.name);
        IGPWidgetSeatImpl* impl = SeatImplOf(seat);
        ASSERT_NE(impl, nullptr);
        EXPECT_EQ(impl->GetArrangeType(1), row.vertMode);
        EXPECT_EQ(impl->GetFixedValue(1), row.vertValue);
        EXPECT_EQ(impl->GetArrangeType(0), 8) << "the older writer lost the horizontal record";
    }
    EXPECT_EQ(form->GetSeatAt(static_cast<int32_t>(expected.size())), nullptr);
}

} // namespace older_form_test
