/*
 * Implements the in-memory resource manager, the id-making platform and the fixture that connects
 * them to the toolkit and the designer. SetUp hands one FbTestResource to each place that looks
 * for resources, and TearDown takes it back before dropping the test's reference. The platform is
 * a single static object, so its id counter runs on from test to test.
 */
#include "form_builder/support/FormBuilderTestKit.h"

#include <cstdio>
#include <cstring>

#include "GP/IGPResource.h"
#include "QUI/IQXVGui.h"
#include "common/runtime/LQPlatformHolder.h"
#include "data/library/DataLibraryExports.h"
#include "form_builder/entry/FormBuilderLibrary.h"
#include "form_builder/store/CFormStore.h"
#include "gui/toolkit/object/ToolkitObject.h"

// With next at 0 the first id is "id", 19 dashes and "1". The counter advances even when the
// buffer is null or too small and the answer is null.
const char* FbTestPlatform::MakeUniqueIdBase64(char* buffer, uint32_t size)
{
    char id[64];
    std::snprintf(id, sizeof id, "id%020d", ++next);
    for (char* c = id + 2; *c == '0'; ++c)
        *c = '-';
    if (buffer == nullptr || size < std::strlen(id) + 1)
        return nullptr;
    std::memcpy(buffer, id, std::strlen(id) + 1);
    return buffer;
}

FbTestPlatform& FormBuilderTestPlatform()
{
    static FbTestPlatform platform;
    SetPlatform(&platform);
    return platform;
}

// An unknown file answers the key whatever keyAsDefault says; the flag only matters for a key
// missing from a known file.
const char* FbTestResource::LoadString(const char* fileName, const char* key, bool keyAsDefault)
{
    auto file = files.find(fileName != nullptr ? fileName : "");
    if (file == files.end())
        return key;
    auto entry = file->second.find(key != nullptr ? key : "");
    if (entry != file->second.end())
        return entry->second.c_str();
    return keyAsDefault ? key : "";
}

IGPBitmap* FbTestResource::LoadBitmap(const char* name, bool, IGPBitmapHook*)
{
    const std::string text = name != nullptr ? name : "";
    loads.push_back(text);
    return text.empty() ? nullptr : new QcdTestBitmap(text, 8, 8);
}

const char* FbTestResource::GetDataPath(const char* name, char* buffer)
{
    if (buffer == nullptr || dataFolder.empty())
        return nullptr;
    // Folder and name are joined without a separator, so dataFolder has to end in one.
    std::snprintf(buffer, kGPResourcePathBuffer, "%s%s", dataFolder.c_str(), name != nullptr ? name : "");
    return buffer;
}

const char* FbTestResource::ResolveBitmapPath(const char* name, char* buffer)
{
    if (buffer == nullptr)
        return nullptr;
    std::snprintf(buffer, kGPResourcePathBuffer, "Bitmaps/%s", name != nullptr ? name : "");
    return buffer;
}

namespace {

FbTestResource* g_fbTestResource = nullptr;

IGPResource* FbTestResourceSource()
{
    return g_fbTestResource;
}

} // namespace

void FormBuilderTest::SetUp()
{
    // The platform outlives the test, so a fault set by an earlier one would otherwise carry over.
    FormBuilderTestPlatform().files.FailNth(FileOperation::Open, 0);
    CloseFormStore();
    gui = GetToolkitObject();
    ASSERT_NE(gui, nullptr);
    resource = new FbTestResource();
    resource->dataFolder = m_folder.Path();
    g_fbTestResource = resource;
    gui->SetResource(resource);
    SetGPResource(resource);
    SetFormBuilderResourceSource(FbTestResourceSource);
    SetFormBuilderDataSource(GetDataFactory);
}

// The store closes while the resource is still alive, and the release comes last, after the
// setters and the global have dropped the pointer.
void FormBuilderTest::TearDown()
{
    CloseFormStore();
    FormBuilderTestPlatform().files.FailNth(FileOperation::Open, 0);
    SetGPResource(nullptr);
    if (gui != nullptr)
        gui->SetResource(nullptr);
    g_fbTestResource = nullptr;
    if (resource != nullptr)
        resource->Release();
}
