#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/RefPtr.h"
#include "common/support/FakePlatform.h"
#include "common_dialog/support/QcdTestResource.h"
#include "data/support/PosixFileSystem.h"
#include "form_builder/entry/FormBuilderLibrary.h"
#include "form_builder/window/CMainWindow.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/toolkit/object/NullResource.h"

class CFormStore;
class IQXVGui;

// The designer's native test world: a platform of real files that makes unique ids, and a
// resource manager whose data folder is a fresh temporary folder, whose string files are
// held in memory and whose pictures are 8 x 8 bitmaps named after their files.

// Ids of 22 characters: "id" and a running number, filled with '-'.
class FbTestPlatform final : public FakePlatform
{
public:
    PosixFileSystem files;
    ICOFileSystem* GetFileSystem() override { return &files; }
    const char* MakeUniqueIdBase64(char* buffer, uint32_t size) override;
    int next = 0;
};

// The platform of the test program: the libraries keep the first one they are given.
FbTestPlatform& FormBuilderTestPlatform();

class FbTestResource final : public NullResource
{
public:
    const char* LoadString(const char* fileName, const char* key, bool keyAsDefault) override;
    IGPBitmap* LoadBitmap(const char* name, bool mustBeValid, IGPBitmapHook* readerOption) override;
    const char* GetDataPath(const char* name, char* buffer) override;
    const char* ResolveBitmapPath(const char* name, char* buffer) override;

    std::string dataFolder;
    std::map<std::string, std::map<std::string, std::string>> files;
    std::vector<std::string> loads;

protected:
    ~FbTestResource() override = default;
};

// A test over a fresh data folder, with the toolkit object, the resource manager handed to
// the toolkit and the designer, and the data library's factory as the designer's; the
// process's store is closed at both ends.
class FormBuilderTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The folder's database file and the table file of "TForm".
    std::string DatabasePath() const { return m_folder / "form_builder.qxvdb"; }
    std::string TablePath() const { return m_folder / "TForm.tab"; }

    IQXVGui* gui = nullptr;
    FbTestResource* resource = nullptr; // one reference, the test's
    TemporaryFolder m_folder;
};

// The kit's window root, held by a test of the designer's controls in a window.
class DesignerWindowKit : public HeldControlKit
{
public:
    // Lets go of the seated widgets but keeps the widget registry, which the designer's
    // controls still need when they go after the kit.
    void Close()
    {
        Redraw();
        root->Close();
        top->RemoveAllChildren(false);
        root = nullptr;
        top = nullptr;
        tooltip = nullptr;
    }
};

// A FormBuilderTest with the designer's main window made as its entry makes it, the body built
// as the window's creation builds it, without a platform window (Start).
class MainWindowTest : public FormBuilderTest
{
protected:
    void TearDown() override
    {
        SetMainWindow(nullptr);
        m_window.reset();
        FormBuilderTest::TearDown();
    }

    void Start()
    {
        m_window = std::make_unique<CMainWindow>(gui);
        SetMainWindow(m_window.get());
        ASSERT_NE(m_window->BuildBody(), nullptr);
    }

    CMainFlip& Flip() { return *m_window->GetFlip(); }

    std::unique_ptr<CMainWindow> m_window;
};
