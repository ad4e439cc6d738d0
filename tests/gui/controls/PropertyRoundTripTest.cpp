#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "QUI/IQXVGui.h"
#include "QUI/IQuiBoxBase.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/support/TestMemoryStream.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/controls/support/ControlKindNames.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/controls/support/PropertySamples.h"
#include "gui/painting/support/FakeImages.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/NullResource.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/toolkit/registry/CControlKindRegistry.h"
#include "gui/toolkit/registry/CQuiConfiger.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// Every kind, placed in a box so that it has a seat, with every sample property of its kind
// set by name: saved and read into a fresh box, then saved again, the two forms are the
// same bytes and each property reads back by name. The samples must cover every property
// a kind answers, so a name added to a table without a way back through a saved form fails
// here.
namespace property_round_trip_test {

// The shared layout names live in the control's seat: the seat keys (see note [seat keys]
// in IGPWidgetSeatBaseSaved.cpp) each sample comes back as.
const std::map<std::string, std::vector<std::pair<std::string, std::string>>> kSeatHeld = {
    {"layout_width", {{"arrange.h.type", "7"}}},
    {"layout_height", {{"arrange.type", "1"}, {"arrange.v.size", "240"}}},
    {"min_width", {{"arrange.h.min", "30"}}},
    {"max_width", {{"arrange.h.max", "700"}}},
    {"min_height", {{"arrange.v.min", "12"}}},
    {"max_height", {{"arrange.v.max", "600"}}},
    {"horz_align", {{"align.h", "3"}}},
    {"vert_align", {{"align.v", "2"}}},
};

// A picture's path names an image its resource manager loads: this one answers a named
// bitmap for any name.
class NamedBitmap final : public FakeBitmap
{
public:
    NamedBitmap() : FakeBitmap("IGPBitmap") { width = height = 4; }
    const char* GetName() override { return m_name.c_str(); }
    void SetName(const char* name) override { m_name = name != nullptr ? name : ""; }

private:
    std::string m_name;
};

class AnyPictureResource final : public NullResource
{
public:
    IGPBitmap* LoadBitmap(const char*, bool, IGPBitmapHook*) override { return new NamedBitmap(); }
};

std::vector<PropertySample> SamplesOf(const std::string& kind)
{
    std::vector<PropertySample> samples;
    for (const auto* table : {&kLayoutPropertySamples, &kValuePropertySamples}) {
        for (const PropertySample& sample : *table) {
            if (sample.kind == nullptr || kind == sample.kind)
                samples.push_back(sample);
        }
    }
    return samples;
}

RefPtr<CLQBDPropBag> SavedBag(IQXVObject* object)
{
    RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    if (object != nullptr)
        object->SaveProperties(bag.Get());
    return bag;
}

class PropertyRoundTripTest : public ControlKitTest
{
protected:
    void SetUp() override
    {
        ControlKitTest::SetUp();
        gui->SetResource(resource.Get());
    }
    void TearDown() override
    {
        gui->SetResource(nullptr);
        ControlKitTest::TearDown();
    }

    std::string Save(IQXVObject* object)
    {
        RefPtr<TestMemoryStream> saved = TestMemoryStream::Create();
        EXPECT_EQ(gui->SaveGuiObject(object, saved.Get()), 1);
        return saved->GetBytes();
    }

    IQXVGui* gui = GetToolkitObject();
    RefPtr<AnyPictureResource> resource = MakeRef<AnyPictureResource>();
};

TEST_F(PropertyRoundTripTest, EveryKindsPropertiesSurviveASaveAndALoad)
{
    for (const char* kind : kControlKindNames) {
        SCOPED_TRACE(kind);
        auto form = RefPtr<IQuiControl>::Adopt(gui->CreateControlByKind("box", "form", nullptr));
        auto control = RefPtr<IQuiControl>::Adopt(gui->CreateControlByKind(kind, kind, nullptr));
        ASSERT_NE(control.Get(), nullptr);
        ASSERT_NE(form->AddChild(control.Get(), false), nullptr);
        const std::vector<PropertySample> samples = SamplesOf(kind);
        for (const PropertySample& sample : samples)
            control->SetPropertyText(sample.name, sample.text);

        const std::string first = Save(form.Get());
        RefPtr<TestMemoryStream> input = TestMemoryStream::Create(first);
        auto loaded = RefPtr<IQXVObject>::Adopt(gui->LoadGuiObject(input.Get(), nullptr));
        auto* box = dynamic_cast<IQuiBoxBase*>(loaded.Get());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(Save(loaded.Get()), first) << "saved again, the form is the same bytes";

        IGPWidgetSeat* seat = box->GetSeatAt(0);
        IQuiControl* back = box->GetSeatControl(seat);
        ASSERT_NE(back, nullptr);
        RefPtr<CLQBDPropBag> own = SavedBag(back);
        RefPtr<CLQBDPropBag> seated = SavedBag(SeatImplOf(seat));
        for (const PropertySample& sample : samples) {
            SCOPED_TRACE(sample.name);
            const auto held = kSeatHeld.find(sample.name);
            if (held == kSeatHeld.end()) {
                const char* text = own->GetString(sample.name);
                EXPECT_STREQ(text != nullptr ? text : "(not written)", sample.text);
                continue;
            }
            for (const auto& [key, text] : held->second) {
                const char* stored = seated->GetString(key.c_str());
                EXPECT_STREQ(stored != nullptr ? stored : "(not written)", text.c_str()) << key;
            }
        }
    }
}

// The names a kind answers by name, from all of the registry's tables, each need a sample
// of the kind (or of every kind).
TEST_F(PropertyRoundTripTest, EveryPropertyOfEveryKindHasASample)
{
    CControlKindRegistry* registry = GetControlKindRegistry();
    ASSERT_NE(registry, nullptr);
    std::vector<RefPtr<IQuiControl>> made;
    for (const char* kind : kControlKindNames) {
        made.push_back(RefPtr<IQuiControl>::Adopt(gui->CreateControlByKind(kind, kind, nullptr)));
        ASSERT_NE(made.back().Get(), nullptr) << kind;
        made.back()->SetPropertyText("", ""); // fills the tables on its way, as the first call does
    }
    std::set<std::string> names;
    std::vector<const char*> tables(std::begin(kControlKindNames), std::end(kControlKindNames));
    for (const char* base : {kQuiControlTable, kQuiBoxBaseTable, kQuiTextXTable, kQuiTextBaseTable,
                             kQuiBuddyTable, kQuiFlipBaseTable, kQuiNoteBookTable})
        tables.push_back(base);
    for (const char* table : tables) {
        if (CQuiConfiger* configer = registry->FindConfiger(table)) {
            for (const std::string& name : configer->GetPropertyNames())
                names.insert(name);
        }
    }
    ASSERT_FALSE(names.empty());
    size_t index = 0;
    for (const char* kind : kControlKindNames) {
        std::set<std::string> covered;
        for (const PropertySample& sample : SamplesOf(kind))
            covered.insert(sample.name);
        IQuiControl* control = made[index++].Get();
        for (const std::string& name : names) {
            if (control->SetProperty(name.c_str(), nullptr, 0, 0) == kCallNoProperty)
                continue;
            EXPECT_TRUE(covered.count(name) != 0)
                << kind << " answers \"" << name << "\" but no sample sets it";
        }
    }
}

} // namespace property_round_trip_test
