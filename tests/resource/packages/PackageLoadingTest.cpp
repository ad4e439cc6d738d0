/*
 * Loads bitmaps, voices, documents, strings and forms out of a package through the resource
 * manager and checks who keeps the result. SetUp writes the package into a test file system,
 * registers counting readers and opens it under the name "app"; the tests then load by name and by
 * index and compare pointers and parse counts. Bitmaps, voices and documents are decoded once and
 * belong to the package, while a form is built anew on each load. Bitmaps loaded outside a package
 * belong to the caller, who has to release them.
 */
#include "resource/manager/IGPResourceImpl.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AV/IAVTrackAudio.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPDocument.h"
#include "common/object/MakeRef.h"
#include "resource/documents/DocumentElements.h"
#include "resource/images/CLQImageData.h"
#include "resource/support/CTestBitmapHook.h"
#include "resource/support/FormStandIns.h"
#include "resource/support/PackageWriter.h"
#include "resource/support/StoredPng.h"
#include "resource/support/TestFileSystem.h"
#include "resource/support/WaveFileBytes.h"

namespace {

// A picture reader for bytes beginning "CNT!": records the reader option of each parse and
// answers a 1 x 1 picture whose one pixel is the byte after the magic.
class CountingPictureReader final : public CLQRefCountImpl<CountingPictureReader, CLQObjectImpl<IPAParser>>
{
    // The base has to reach the private count and destructor. With the destructor private, a test
    // can't delete the object or put it on the stack.
    friend CLQRefCountImpl<CountingPictureReader, CLQObjectImpl<IPAParser>>;

public:
    bool Probe(ICOByteStream* stream, IPAParser**) override
    {
        char head[4] = {};
        const bool mine = stream->Read(head, 1, 4) == 4 && std::string(head, 4) == "CNT!";
        // Parse reads from the start of the stream, so the bytes looked at here are given back. A
        // stream shorter than four bytes is not accepted.
        stream->Seek(0);
        return mine;
    }
    bool AcceptName(ICOByteStream*, IPAParser**) override { return false; }
    bool IsUsable() override { return true; }
    IQXVObject* Parse(ICOByteStream* stream, uintptr_t option, uintptr_t, uintptr_t) override
    {
        ++parses;
        options.push_back(option);
        // Zeroed first, so a stream that ends after the magic gives a pixel made from 0 and not
        // from stray memory.
        uint8_t bytes[5] = {};
        stream->Read(bytes, 1, 5);
        return static_cast<IGPBitmap*>(new CLQImageData(1, 1, bytes[4]));
    }

    int parses = 0;
    std::vector<uintptr_t> options;

private:
    ~CountingPictureReader() = default;
    int m_count = 1;
};

std::string Png()
{
    const std::vector<uint8_t> bytes = StoredPng(2, 1, 2, {1, 2, 3, 4, 5, 6});
    return std::string(bytes.begin(), bytes.end());
}

PackageVariant Value(const std::string& platform, const std::string& language, const std::string& text,
                     const std::string& bytes = "")
{
    return {platform, language, text, bytes};
}

std::string Beep()
{
    // 1600 bytes of sample data, fewer than the 4000 the voice test asks for, so one read there
    // can deliver the whole sound.
    return PcmWave(8000, 1, 16, IrregularBytes(1600, 3));
}

// Platforms win32 and mac, languages en and zh.
std::string MakePackage()
{
    PackageWriter writer;
    writer.platforms = {"win32", "mac"};
    writer.languages = {"en", "zh"};
    // The byte after "CNT!" tells the logo cells apart: 2 is win32 with zh. The title has no win32
    // cell without language, which the string test needs. Images are loaded by index as well, so
    // their order counts: logo is 0 and badge is 3.
    writer.categories = {
        {"image",
         {{"logo",
           {Value("", "", "", "CNT!\x01"), Value("win32", "zh", "", "CNT!\x02"),
            Value("win32", "en", "", "CNT!\x03")}},
          {"photo", {Value("", "", "", Png())}},
          {"broken", {Value("", "", "", "not a picture")}},
          {"badge", {Value("", "", "", "CNT!\x04")}}},
         0},
        {"string",
         {{"title",
           {Value("", "", "Title"), Value("win32", "zh", "\xE6\xA0\x87\xE9\xA2\x98"),
            Value("win32", "en", "Title en")}},
          {"none", {Value("", "", "")}}},
         0},
        {"form", {{"main", {Value("", "", "", "<form main/>")}}}, 0},
        {"doc",
         {{"note", {Value("", "", "", "qxv:rtf fb 1 t\"hi\"")}},
          {"plain", {Value("", "", "", "plain text")}}},
         0},
        {"voice", {{"beep", {Value("", "", "", Beep())}}, {"noise", {Value("", "", "", "not audio")}}}, 0},
    };
    return writer.Build();
}

class PackageLoadingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The file system has to be in place before the package is opened. The platform object is
        // shared, so this test's own files are put into it each time.
        SharedResourcePlatform().files = &files;
        manager->SetPlatform(&SharedResourcePlatform(), nullptr);
        manager->SetRootFolder("C:/app/", nullptr);
        manager->SetLanguage("zh");
        manager->AddBitmapParser(pictures.Get());
        manager->AddFormParser(forms.Get());
        files.WriteFile("C:/app/app.pkg", MakePackage());
        package = manager->OpenPackage("C:/app/app.pkg", "app");
    }
    // The shared platform object stays while the files member goes with the fixture. TearDown runs
    // before the members are destroyed, so the pointer is cleared in time.
    void TearDown() override { SharedResourcePlatform().files = nullptr; }

    // Null gives a marker whose low byte is 0xEF, so it can't pass for one of the small values the
    // picture cells hold.
    uint32_t PixelOf(IGPBitmap* bitmap) { return bitmap != nullptr ? bitmap->GetPixels()[0] : 0xDEADBEEF; }

    TestFileSystem files;
    RefPtr<IGPResourceImpl> manager = RefPtr<IGPResourceImpl>::Adopt(new IGPResourceImpl());
    RefPtr<CountingPictureReader> pictures = MakeRef<CountingPictureReader>();
    RefPtr<CountingFormReader> forms = MakeRef<CountingFormReader>();
    int package = -1;
};

TEST_F(PackageLoadingTest, OpensAndFindsPackagesByName)
{
    EXPECT_EQ(package, 0);
    EXPECT_EQ(manager->FindPackage("app"), 0);
    EXPECT_EQ(manager->FindPackage("APP"), -1);
    EXPECT_EQ(manager->FindPackage(""), -1);
    // A missing file still gives a package, without table.
    const int missing = manager->OpenPackage("C:/app/missing.pkg", "other");
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(manager->LoadPackageBitmap(missing, "logo", nullptr), nullptr);
    EXPECT_STREQ(manager->LoadPackageString(missing, "title"), "");
}

TEST_F(PackageLoadingTest, BitmapsAreDecodedOnceAndKeptByThePackage)
{
    IGPBitmap* first = manager->LoadPackageBitmap(package, "logo", nullptr);
    IGPBitmap* second = manager->LoadPackageBitmapByIndex(package, 0, nullptr);
    ASSERT_NE(first, nullptr);
    // Name and index lead to the same kept bitmap, so one parse serves both loads. Neither pointer
    // is released here: the reference is the package's.
    EXPECT_EQ(first, second);
    EXPECT_EQ(pictures->parses, 1);
    EXPECT_EQ(PixelOf(first) & 0xFF, 2u) << "the (win32, zh) cell";
    EXPECT_EQ(manager->LoadPackageBitmap(package, "nothing", nullptr), nullptr);
    EXPECT_EQ(manager->LoadPackageBitmap(package, "Logo", nullptr), nullptr);
    EXPECT_EQ(manager->LoadPackageBitmapByIndex(package, 9, nullptr), nullptr);
    EXPECT_EQ(manager->LoadPackageBitmapByIndex(7, 0, nullptr), nullptr);
}

// A voice item is decoded once into a track the package keeps: the same track each time,
// playing the item's data; bytes no decoder knows give the empty track, kept as well.
TEST_F(PackageLoadingTest, VoicesAreDecodedOnceAndKeptByThePackage)
{
    IAVTrackAudio* first = manager->LoadPackageVoice(package, "beep", 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(manager->LoadPackageVoiceByIndex(package, 0, 0), first);
    EXPECT_EQ(first->GetSampleRate(), 8000u);
    std::string played(4000, '\0');
    // Read answers how many bytes it wrote. Cutting the buffer to that length makes the comparison
    // check the length too: 1600 and not 4000.
    played.resize(first->Read(played.data(), 4000));
    EXPECT_TRUE(played == IrregularBytes(1600, 3));
    IAVTrackAudio* noise = manager->LoadPackageVoice(package, "noise", 0);
    ASSERT_NE(noise, nullptr);
    EXPECT_EQ(manager->LoadPackageVoiceByIndex(package, 1, 0), noise);
    EXPECT_TRUE(noise->IsFinished());
    EXPECT_EQ(manager->LoadPackageVoice(package, "nothing", 0), nullptr);
    EXPECT_EQ(manager->LoadPackageVoiceByIndex(package, 5, 0), nullptr);
}

TEST_F(PackageLoadingTest, PackagePicturesMatchTheirBytesLoadedDirectly)
{
    IGPBitmap* photo = manager->LoadPackageBitmap(package, "photo", nullptr);
    const std::string png = Png();
    // This load hands over a reference, so it is adopted; the photo belongs to the package and is
    // not.
    RefPtr<IGPBitmap> direct = RefPtr<IGPBitmap>::Adopt(
        manager->LoadBitmapFromMemory(png.data(), static_cast<int32_t>(png.size()), nullptr));
    ASSERT_NE(photo, nullptr);
    ASSERT_EQ(photo->GetWidth(), 2);
    EXPECT_EQ(photo->GetPixels()[0], direct->GetPixels()[0]);
    EXPECT_EQ(photo->GetPixels()[1], direct->GetPixels()[1]);
    // Undecodable bytes: what the registry answered is kept and answered again.
    IGPBitmap* broken = manager->LoadPackageBitmap(package, "broken", nullptr);
    // Whether the answer is null is left open here; the two loads just have to agree.
    EXPECT_EQ(manager->LoadPackageBitmap(package, "broken", nullptr), broken);
}

// Every bitmap load hands its reader option to the image reader as it stands.
TEST_F(PackageLoadingTest, BitmapLoadsHandTheirReaderOptionToTheReader)
{
    files.WriteFile("C:/app/Resource/Bitmaps/counted.img", "CNT!\x05");
    IGPResource* resource = manager.Get();
    struct Case
    {
        const char* name;
        std::function<IGPBitmap*(IGPBitmapHook*)> load;
        bool owned; // the caller holds a reference to the answer
    };
    // The two package cases use different items, logo and badge. The package keeps a decoded
    // bitmap, so a second load of the same item would not reach the reader and no option would be
    // recorded.
    const Case cases[] = {
        {"from memory",
         [&](IGPBitmapHook* hook) { return resource->LoadBitmapFromMemory("CNT!\x06", 5, hook); }, true},
        {"by name", [&](IGPBitmapHook* hook) { return resource->LoadBitmap("counted.img", true, hook); },
         true},
        {"without must-be-valid",
         [&](IGPBitmapHook* hook) { return resource->LoadBitmap("counted.img", false, hook); }, true},
        {"from Base64", [&](IGPBitmapHook* hook) { return resource->LoadBitmapFromBase64("Q05UIQc=", hook); },
         true},
        {"package item by name",
         [&](IGPBitmapHook* hook) { return resource->LoadPackageBitmap(package, "logo", hook); }, false},
        {"package item by index",
         [&](IGPBitmapHook* hook) { return resource->LoadPackageBitmapByIndex(package, 3, hook); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<CTestBitmapHook> hook = MakeRef<CTestBitmapHook>(1, 100, -1);
        pictures->options.clear();
        IGPBitmap* bitmap = c.load(hook.Get());
        ASSERT_NE(bitmap, nullptr);
        // Exactly one parse, with the hook's address as its option. The cast to IGPBitmapHook
        // comes before the one to an integer because a base within an object can have another
        // address than the object itself.
        EXPECT_EQ(pictures->options, std::vector<uintptr_t>{reinterpret_cast<uintptr_t>(
                                         static_cast<IGPBitmapHook*>(hook.Get()))});
        // Releasing a package's bitmap would take away the reference the package itself holds.
        if (c.owned)
            bitmap->Release();
    }
    // No option: none reaches the reader.
    pictures->options.clear();
    RefPtr<IGPBitmap> plain =
        RefPtr<IGPBitmap>::Adopt(resource->LoadBitmapFromMemory("CNT!\x06", 5, nullptr));
    EXPECT_EQ(pictures->options, std::vector<uintptr_t>{0});
}

// Documents come back as documents: kept by the package, decoded once, or none.
TEST_F(PackageLoadingTest, DocumentsAreAnsweredAsDocuments)
{
    IGPResource* resource = manager.Get();
    IGPDocument* note = resource->LoadPackageDocument(package, "note");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(ItemsOf(note),
              (std::vector<DocumentItem>{NumberItem(kGPDocBold, 1), TextItem(kGPDocText, "hi")}));
    EXPECT_EQ(resource->LoadPackageDocumentByIndex(package, 0), note);
    EXPECT_EQ(resource->LoadPackageDocument(package, "plain"), nullptr) << "no reader takes plain text";
    EXPECT_EQ(resource->LoadPackageDocument(package, "nothing"), nullptr);
}

TEST_F(PackageLoadingTest, StringsFollowTheLanguage)
{
    EXPECT_STREQ(manager->LoadPackageString(package, "title"), "\xE6\xA0\x87\xE9\xA2\x98");
    manager->SetLanguage("en");
    EXPECT_STREQ(manager->LoadPackageString(package, "title"), "Title en");
    // An unlisted language takes the platform's default-language cell, which is empty
    // here: the package gave win32 no default, and the plain cell is not reached.
    manager->SetLanguage("fr");
    EXPECT_STREQ(manager->LoadPackageString(package, "title"), "");
    // An empty text, an unknown name, an index past the end and an unknown package give "" and not
    // null.
    EXPECT_STREQ(manager->LoadPackageString(package, "none"), "");
    EXPECT_STREQ(manager->LoadPackageString(package, "missing"), "");
    EXPECT_STREQ(manager->LoadPackageStringByIndex(package, 5), "");
    EXPECT_STREQ(manager->LoadPackageStringByIndex(3, 0), "");
}

TEST_F(PackageLoadingTest, FormsAreBuiltAgainOnEveryLoad)
{
    StandInWindow window;
    StandInControlBag bag(static_cast<IQXVObject*>(&window));
    StandInControlBag empty(nullptr);
    EXPECT_TRUE(manager->LoadPackageFormByIndex(package, 0, nullptr));
    EXPECT_TRUE(manager->LoadPackageFormByIndex(package, 0, nullptr));
    EXPECT_TRUE(manager->LoadPackageFormToBag(package, "main", bag.AsBag()));
    EXPECT_TRUE(manager->LoadPackageFormByIndexToBag(package, 0, bag.AsBag()));
    EXPECT_FALSE(manager->LoadPackageFormByIndexToBag(package, 0, empty.AsBag()));
    EXPECT_FALSE(manager->LoadPackageForm(package, "nothing", nullptr));
    // Six loads but four parses: the bag without a window and the unknown name fail without
    // reaching the reader. Index 2 is thus the third load, the first that was given a bag.
    ASSERT_EQ(forms->parses.size(), 4u);
    for (const CountingFormReader::Parsed& parse : forms->parses)
        EXPECT_EQ(parse.bytes, "<form main/>");
    EXPECT_EQ(forms->parses[2].window, reinterpret_cast<uintptr_t>(static_cast<IQuiWindow*>(&window)));
}

} // namespace
