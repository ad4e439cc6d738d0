#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "QUI/IQXVGui.h"
#include "QUI/IQuiControl.h"
#include "QXV/IQXVObject.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/support/TestMemoryStream.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/controls/support/PropertySamples.h"
#include "gui/toolkit/object/ToolkitObject.h"

// A control saved as a form's files are (IQXVGui::SaveGuiObject) and read back into a new
// control (IQXVGui::LoadGuiObject), as the designer does; and the property bag a control
// saves, read by name.

// The bytes SaveGuiObject writes for the control; "" when the save fails.
inline std::string SavedFormBytes(IQuiControl* control)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
    return GetToolkitObject()->SaveGuiObject(control, stream.Get()) == 1 ? stream->GetBytes() : std::string();
}

// The control LoadGuiObject makes of the bytes; null when it makes none.
inline RefPtr<IQuiControl> LoadSavedForm(const std::string& bytes)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(bytes);
    auto loaded = RefPtr<IQXVObject>::Adopt(GetToolkitObject()->LoadGuiObject(stream.Get(), nullptr));
    return RefPtr<IQuiControl>(dynamic_cast<IQuiControl*>(loaded.Get()));
}

inline RefPtr<IQuiControl> SaveAndLoadControl(IQuiControl* control)
{
    return LoadSavedForm(SavedFormBytes(control));
}

// Every name the control saves with its text.
inline std::map<std::string, std::string> SavedPropertiesOf(IQuiControl* control)
{
    std::map<std::string, std::string> saved;
    auto bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    control->SaveProperties(bag.Get());
    IQXVObjectIterator* names = bag->CreateIterator();
    for (names->First(0); !names->IsEnd(0); names->Next()) {
        const auto* name = static_cast<const char*>(names->GetCurrent());
        const char* text = bag->GetString(name);
        saved[name] = text != nullptr ? text : "";
    }
    names->Destroy();
    return saved;
}

// The values a control saves among those the value samples name for its kind: what the
// kind's own table reads back.
inline std::map<std::string, std::string> SavedValuesOf(IQuiControl* control)
{
    char kind[kObjectIdBufferSize] = {};
    const std::string kindName = control->GetObjectId(kind, sizeof kind, 0);
    std::map<std::string, std::string> values;
    for (const auto& [name, text] : SavedPropertiesOf(control)) {
        for (const PropertySample& sample : kValuePropertySamples) {
            if (sample.kind != nullptr && kindName == sample.kind && name == sample.name)
                values[name] = text;
        }
    }
    return values;
}

// Properties set by name in the order given, as a form reader sets them from text, with
// what the control then answers through its own getters.
struct SavedValueCase
{
    const char* name;
    const char* kind;
    std::vector<std::pair<const char*, const char*>> settings;
    void (*expect)(IQuiControl* control);
};

// The case's settings on a new control of the kind: the control answers them, saves each
// under its name with its text, and a control read back from the saved bytes answers them
// too and saves the same bytes again.
inline void ExpectSavedAndReadBack(const SavedValueCase& c)
{
    SCOPED_TRACE(c.name);
    RefPtr<IQuiControl> control =
        RefPtr<IQuiControl>::Adopt(GetToolkitObject()->CreateControlByKind(c.kind, "valued", nullptr));
    ASSERT_NE(control.Get(), nullptr);
    std::map<std::string, std::string> expected;
    for (const auto& [name, text] : c.settings) {
        control->SetPropertyText(name, text);
        expected[name] = text;
    }
    c.expect(control.Get());
    EXPECT_EQ(SavedValuesOf(control.Get()), expected);
    RefPtr<IQuiControl> loaded = SaveAndLoadControl(control.Get());
    ASSERT_NE(loaded.Get(), nullptr);
    EXPECT_STREQ(loaded->GetName(), "valued");
    c.expect(loaded.Get());
    EXPECT_EQ(SavedValuesOf(loaded.Get()), expected);
    EXPECT_EQ(SavedFormBytes(loaded.Get()), SavedFormBytes(control.Get()));
}

// A new control of the kind saves none of its values; read back, it answers what a new one
// does (expect holds the defaults).
inline void ExpectFreshReadsBackFresh(const char* kind, void (*expect)(IQuiControl* control))
{
    SCOPED_TRACE(kind);
    RefPtr<IQuiControl> fresh =
        RefPtr<IQuiControl>::Adopt(GetToolkitObject()->CreateControlByKind(kind, "plain", nullptr));
    ASSERT_NE(fresh.Get(), nullptr);
    EXPECT_EQ(SavedValuesOf(fresh.Get()), (std::map<std::string, std::string>{}));
    RefPtr<IQuiControl> loaded = SaveAndLoadControl(fresh.Get());
    ASSERT_NE(loaded.Get(), nullptr);
    EXPECT_STREQ(loaded->GetName(), "plain");
    expect(loaded.Get());
}
