#pragma once

#include <gtest/gtest.h>

#include <string>

#include "QUI/IQXVGui.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/support/TestMemoryStream.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/support/TestWidgets.h"
#include "parsing/xml/CBDXmlRobot.h"
#include "resource/registries/CLQQuiFormFactory.h"

// Forms read through the form registry into controls of the process's real toolkit object,
// and GUI object trees saved and read back through it.
class ToolkitFormTest : public WidgetTest
{
protected:
    // The process's toolkit object is kept: freeing it also drops the kinds registered at
    // load, and a later object could make no control by kind.
    void SetUp() override
    {
        gui = GetToolkitObject();
        ASSERT_NE(gui, nullptr);
    }
    void TearDown() override
    {
        factory = nullptr;
        WidgetTest::TearDown();
    }

    std::string Save(IQXVObject* object)
    {
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
        EXPECT_EQ(gui->SaveGuiObject(object, stream.Get()), 1);
        return stream->GetBytes();
    }
    RefPtr<IQXVObject> Load(const std::string& bytes)
    {
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(bytes);
        return RefPtr<IQXVObject>::Adopt(gui->LoadGuiObject(stream.Get(), nullptr));
    }
    // Saves the tree, reads the bytes back into new controls and answers the first saving,
    // failing when the tree read back saves other bytes.
    std::string SaveAndCheckReadBack(IQXVObject* tree)
    {
        const std::string bytes = Save(tree);
        EXPECT_FALSE(bytes.empty());
        RefPtr<IQXVObject> loaded = Load(bytes);
        EXPECT_NE(loaded.Get(), nullptr);
        if (!loaded)
            return bytes;
        EXPECT_NE(loaded.Get(), tree);
        EXPECT_EQ(Save(loaded.Get()), bytes) << "what was read back saves the same bytes";
        return bytes;
    }
    // The saved bytes less every "arrange.type" and "arrange.size" property: a name of 12
    // bytes after its 32-bit length, the kind byte 'S', then the value after its length.
    static std::string WithoutSeatSettings(std::string bytes)
    {
        for (const char* name : {"arrange.type", "arrange.size"}) {
            const std::string entry = std::string("\x0c\0\0\0", 4) + name + "S";
            for (size_t at = bytes.find(entry); at != std::string::npos; at = bytes.find(entry, at)) {
                const size_t valueAt = at + entry.size();
                if (valueAt + 4 > bytes.size())
                    break;
                const auto length = static_cast<size_t>(static_cast<unsigned char>(bytes[valueAt]));
                bytes.erase(at, entry.size() + 4 + length);
            }
        }
        return bytes;
    }

    IQXVGui* gui = nullptr;
    CBDXmlRobot xmlRobot;
    RefPtr<CLQQuiFormFactory> factory = MakeRef<CLQQuiFormFactory>(&xmlRobot);
};
