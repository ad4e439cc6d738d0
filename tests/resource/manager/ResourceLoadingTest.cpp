/*
 * Drives the manager's loading calls for bitmaps, forms, string arrays, documents and voices
 * against a test file system and checks what each answers for good, missing and unreadable input.
 * Names given to the loaders resolve under the root folder C:/app/, in a subfolder of Resource for
 * each kind. Where the same content can also come from memory or Base64 text, the results are
 * compared with one another. Counting readers and test windows record which calls got through, so
 * that refusals are seen as calls that never arrived.
 */
#include "resource/manager/IGPResourceImpl.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AV/IAVTrackAudio.h"
#include "BD/IBDStringArray.h"
#include "BD/IBDValue.h"
#include "CO/ICOByteStream.h"
#include "GP/IGPBitmap.h"
#include "common/object/MakeRef.h"
#include "common/text/LQByteEncoding.h"
#include "common/values/CLQValue.h"
#include "common/values/CLQValueList.h"
#include "resource/support/FormStandIns.h"
#include "resource/support/HtmlFormDoubles.h"
#include "resource/support/StoredPng.h"
#include "resource/support/TestFileSystem.h"
#include "resource/support/WaveFileBytes.h"

namespace {

// A 3 x 2 RGB picture, every pixel distinct.
std::string LogoPng()
{
    // Two rows of three pixels at three bytes each, 18 bytes in all. Distinct values make a
    // swapped row, column or channel show up in the comparison.
    const std::vector<uint8_t> rows = {10, 20, 30, 40, 50, 60, 70, 80, 90,
                                       15, 25, 35, 45, 55, 65, 75, 85, 95};
    const std::vector<uint8_t> bytes = StoredPng(3, 2, 2, rows);
    return std::string(bytes.begin(), bytes.end());
}

// Copies the pixels out so that bitmaps can be compared by value. A null bitmap and one without
// pixels both give an empty vector, so two failed loads would compare equal; a caller has to check
// the size of one side first.
std::vector<uint32_t> PixelsOf(IGPBitmap* bitmap)
{
    if (bitmap == nullptr || bitmap->GetPixels() == nullptr)
        return {};
    const uint32_t* pixels = bitmap->GetPixels();
    return std::vector<uint32_t>(pixels, pixels + bitmap->GetWidth() * bitmap->GetHeight());
}

std::string Base64Of(const std::string& bytes)
{
    const int length = static_cast<int>(bytes.size());
    std::string text(Base64EncodedSize(length, Base64Padding::Add, 0), '\0');
    Base64Encode(bytes.data(), length, text.data(), text.size(), '/', Base64Padding::Add, 0);
    // Encoded text holds no 0 byte, so the first one marks its end, and whatever is left of the
    // computed size is cut off.
    text.resize(std::strlen(text.c_str()));
    return text;
}

// Gives each test its own manager and file system. The platform object is shared by the whole
// process and holds only a plain pointer to the files, so SetUp must set it before the manager is
// used and TearDown must clear it before the member is destroyed.
class ResourceLoadingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SharedResourcePlatform().files = &files;
        manager->SetPlatform(&SharedResourcePlatform(), nullptr);
        manager->SetRootFolder("C:/app/", nullptr);
    }
    void TearDown() override { SharedResourcePlatform().files = nullptr; }

    TestFileSystem files;
    // Adopt takes over the reference a new object starts with, without adding one. Being declared
    // after the files, the manager is destroyed before them.
    RefPtr<IGPResourceImpl> manager = RefPtr<IGPResourceImpl>::Adopt(new IGPResourceImpl());
};

// The second argument decides what a failure looks like. With true, both a missing file and one
// that is no picture give null; with false, a missing file gives a bitmap of 0 x 0, which the
// caller still has to release.
TEST_F(ResourceLoadingTest, LoadBitmapWithAndWithoutMustBeValid)
{
    files.WriteFile("C:/app/Resource/Bitmaps/empty.png", "not a picture");
    RefPtr<IGPBitmap> missingValid =
        RefPtr<IGPBitmap>::Adopt(manager->LoadBitmap("missing.png", true, nullptr));
    EXPECT_FALSE(missingValid);
    RefPtr<IGPBitmap> emptyValid = RefPtr<IGPBitmap>::Adopt(manager->LoadBitmap("empty.png", true, nullptr));
    EXPECT_FALSE(emptyValid);
    RefPtr<IGPBitmap> missing = RefPtr<IGPBitmap>::Adopt(manager->LoadBitmap("missing.png", false, nullptr));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->GetWidth(), 0);
    EXPECT_EQ(missing->GetHeight(), 0);
}

// The reader records each parse, so its count tells whether a stream got as far as the registry. A
// missing file must be turned down before that point, and the existing one afterwards proves that
// the reader really was in place.
TEST_F(ResourceLoadingTest, MustBeValidOpensNoStreamForTheRegistry)
{
    RefPtr<CountingFormReader> reader = MakeRef<CountingFormReader>();
    manager->AddBitmapParser(reader.Get());
    EXPECT_EQ(manager->LoadBitmap("missing.png", true, nullptr), nullptr);
    EXPECT_TRUE(reader->parses.empty());
    // The reader takes every stream the registry reads: an existing file reaches it.
    files.WriteFile("C:/app/Resource/Bitmaps/odd.img", "zzzz");
    // Only the parse count matters here; the pointer is held just so that a bitmap, if one comes
    // back, is released.
    RefPtr<IGPBitmap> odd = RefPtr<IGPBitmap>::Adopt(manager->LoadBitmap("odd.img", true, nullptr));
    EXPECT_EQ(reader->parses.size(), 1u);
}

TEST_F(ResourceLoadingTest, OnePngLoadsAlikeFromFileMemoryAndBase64)
{
    const std::string png = LogoPng();
    files.WriteFile("C:/app/Resource/Bitmaps/logo.png", png);
    RefPtr<IGPBitmap> fromFile = RefPtr<IGPBitmap>::Adopt(manager->LoadBitmap("logo.png", true, nullptr));
    RefPtr<IGPBitmap> fromMemory = RefPtr<IGPBitmap>::Adopt(
        manager->LoadBitmapFromMemory(png.data(), static_cast<int32_t>(png.size()), nullptr));
    RefPtr<IGPBitmap> fromText =
        RefPtr<IGPBitmap>::Adopt(manager->LoadBitmapFromBase64(Base64Of(png).c_str(), nullptr));
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->GetWidth(), 3);
    EXPECT_EQ(fromFile->GetHeight(), 2);
    // Six pixels, 3 x 2, rule out the empty vector, without which the two comparisons below could
    // pass on failed loads.
    EXPECT_EQ(PixelsOf(fromFile.Get()).size(), 6u);
    EXPECT_EQ(PixelsOf(fromMemory.Get()), PixelsOf(fromFile.Get()));
    EXPECT_EQ(PixelsOf(fromText.Get()), PixelsOf(fromFile.Get()));
}

// Calls the manager by method name, with the arguments in a list and the answer in a value. The
// return code is 0 for an unknown name as well, so a caller can tell the two apart only by whether
// the result value changed.
TEST_F(ResourceLoadingTest, CallLoadBitmapAnswersTheBitmapAsAnObjectValue)
{
    files.WriteFile("C:/app/Resource/Bitmaps/logo.png", LogoPng());
    RefPtr<CLQValueList> arguments = MakeRef<CLQValueList>();
    RefPtr<CLQValue> name = MakeRef<CLQValue>("logo.png", CLQValue::Flag::Clear);
    arguments->AddTail(name.Get());
    RefPtr<CLQValue> result = MakeRef<CLQValue>(CLQValue::Flag::Clear, int16_t{0});
    EXPECT_EQ(manager->Call("LoadBitmap", arguments.Get(), result.Get(), nullptr, 0), 0);
    EXPECT_EQ(result->GetType(), kValueObject);
    // The bitmap is borrowed from the result value and so is not adopted; it is used only while
    // that value lives.
    auto* bitmap = static_cast<IGPBitmap*>(result->GetObject());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetWidth(), 3);

    RefPtr<CLQValue> untouched = MakeRef<CLQValue>("kept", CLQValue::Flag::Clear);
    RefPtr<CLQValueList> more = MakeRef<CLQValueList>();
    RefPtr<CLQValue> other = MakeRef<CLQValue>("logo.png", CLQValue::Flag::Clear);
    more->AddTail(other.Get());
    EXPECT_EQ(manager->Call("Other", more.Get(), untouched.Get(), nullptr, 0), 0);
    EXPECT_EQ(untouched->GetType(), kValueString);
    EXPECT_STREQ(untouched->GetString(), "kept");
}

// Feeds a 24-bit picture with different byte counts and checks every pixel. The count limits how
// many whole rows are read, a negative count sets no limit, and rows that are not read stay opaque
// black.
TEST_F(ResourceLoadingTest, CreateBitmapFromPixels)
{
    // Width 5 at 24 bits: rows of 15 bytes and 1 byte of padding, the first at the bottom.
    std::vector<uint8_t> rgb(32, 0xEE);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 5; ++column) {
            // Rows are 16 bytes apart: row 1, column 2 starts at 16 + 6 = 22. Byte 15 of each row
            // keeps the filler 0xEE, which would show up in a pixel if the padding were taken for
            // data.
            uint8_t* pixel = &rgb[static_cast<size_t>(row * 16 + column * 3)];
            pixel[0] = static_cast<uint8_t>(row * 100 + column);
            pixel[1] = 7;
            pixel[2] = 9;
        }
    }
    // Pixel words are 0xAARRGGBB.
    auto expectedAt = [](int inputRow, int column) {
        // The first byte of a pixel lands in the red bits and the third in the blue ones. Row 1,
        // column 4 holds 104, 7, 9 and becomes 0xff680709.
        return 0xff000000u | (static_cast<uint32_t>(inputRow * 100 + column) << 16) | (uint32_t{7} << 8) | 9u;
    };

    struct Case
    {
        const char* name;
        int32_t byteCount;
        int rowsRead;
    };
    // A row needs 15 bytes without its padding, so 14 reads none and 16 reads exactly one.
    const Case cases[] = {
        {"whole", 32, 2}, {"count of one row", 16, 1}, {"count short of a row", 14, 0}, {"negative", -1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IGPBitmap> bitmap =
            RefPtr<IGPBitmap>::Adopt(manager->CreateBitmapFromPixels(5, 2, rgb.data(), c.byteCount, 24));
        ASSERT_TRUE(bitmap);
        const std::vector<uint32_t> pixels = PixelsOf(bitmap.Get());
        ASSERT_EQ(pixels.size(), 10u);
        for (int inputRow = 0; inputRow < 2; ++inputRow) {
            const int storageRow = 1 - inputRow; // storage row 0 is the top
            for (int column = 0; column < 5; ++column) {
                // With a count of 16 only input row 0 is read. It is stored as the bottom row, so
                // the top row is the black one.
                const uint32_t expected = inputRow < c.rowsRead ? expectedAt(inputRow, column) : 0xff000000u;
                EXPECT_EQ(pixels[static_cast<size_t>(storageRow * 5 + column)], expected)
                    << inputRow << "," << column;
            }
        }
    }
}

// At 32 bits the words are copied unchanged, alpha included, and the first input row is the top
// one, the other way round from 24 bits. The count works by pixel here: 8 bytes fill two of the
// six and the rest stay opaque black. A depth of 16 still gives a bitmap of the asked size, but
// none of the input reaches it.
TEST_F(ResourceLoadingTest, CreateBitmapFromPixelsOfOtherDepths)
{
    const std::vector<uint32_t> words = {1, 2, 3, 4, 5, 6};
    RefPtr<IGPBitmap> copied =
        RefPtr<IGPBitmap>::Adopt(manager->CreateBitmapFromPixels(3, 2, words.data(), 24, 32));
    EXPECT_EQ(PixelsOf(copied.Get()), words) << "a plain copy, the first row at the top";
    RefPtr<IGPBitmap> part =
        RefPtr<IGPBitmap>::Adopt(manager->CreateBitmapFromPixels(3, 2, words.data(), 8, 32));
    EXPECT_EQ(PixelsOf(part.Get()),
              (std::vector<uint32_t>{1, 2, 0xff000000u, 0xff000000u, 0xff000000u, 0xff000000u}));
    RefPtr<IGPBitmap> sixteen =
        RefPtr<IGPBitmap>::Adopt(manager->CreateBitmapFromPixels(3, 2, words.data(), 24, 16));
    EXPECT_EQ(PixelsOf(sixteen.Get()), std::vector<uint32_t>(6, 0xff000000u)) << "opaque black";
}

// A full drive path is opened as it stands, outside the Resource folders, and the stream reports
// that same path. A missing file gives null, not an empty stream.
TEST_F(ResourceLoadingTest, OpenDocumentFileOpensDrivePathsAndRefusesMissingNames)
{
    files.WriteFile("C:/app/docs/readme.txt", "hello");
    RefPtr<ICOByteStream> stream =
        RefPtr<ICOByteStream>::Adopt(manager->OpenDocumentFile("C:/app/docs/readme.txt", "rb"));
    ASSERT_TRUE(stream);
    EXPECT_STREQ(stream->GetPath(), "C:/app/docs/readme.txt");
    char bytes[8] = {};
    // Eight bytes are asked for and five exist, so the read answers the short count.
    EXPECT_EQ(stream->Read(bytes, 1, sizeof bytes), 5u);
    EXPECT_EQ(manager->OpenDocumentFile("missing.txt", "rb"), nullptr);
}

// The bag variants ask the control bag for its window and then load as usual. A bag that answers
// no window, or no bag at all, makes the load fail before the reader is called, which the
// unchanged parse count shows.
TEST_F(ResourceLoadingTest, FormsGoIntoTheWindowTheBagAnswers)
{
    RefPtr<CountingFormReader> reader = MakeRef<CountingFormReader>();
    manager->AddFormParser(reader.Get());
    StandInWindow window;
    StandInControlBag bag(static_cast<IQXVObject*>(&window));
    StandInControlBag empty(nullptr);
    const char form[] = "<form/>";
    // 7 is the length of the form text without its closing 0 byte.
    EXPECT_TRUE(manager->LoadFormFromMemoryToBag(form, 7, bag.AsBag(), 0));
    ASSERT_EQ(reader->parses.size(), 1u);
    // The bag hands the window out as an IQXVObject, but the reader must receive its IQuiWindow
    // part. Those two base addresses may differ within one object, so the address is compared
    // after the cast.
    EXPECT_EQ(reader->parses[0].window, reinterpret_cast<uintptr_t>(static_cast<IQuiWindow*>(&window)));
    EXPECT_EQ(reader->parses[0].bytes, form);
    EXPECT_FALSE(manager->LoadFormFromMemoryToBag(form, 7, empty.AsBag(), 0));
    EXPECT_FALSE(manager->LoadFormToBag("main.form", empty.AsBag(), 0));
    EXPECT_FALSE(manager->LoadFormFromMemoryToBag(form, 7, nullptr, 0));
    EXPECT_EQ(reader->parses.size(), 1u);

    files.WriteFile("C:/app/Resource/Forms/main.form", "<main/>");
    EXPECT_TRUE(manager->LoadFormToBag("main.form", bag.AsBag(), 0));
    ASSERT_EQ(reader->parses.size(), 2u);
    EXPECT_EQ(reader->parses[1].bytes, "<main/>");
}

// An HTML form with links and pictures loads whatever flag comes with it, from memory and
// by name: the flag is never called through, every load makes the same controls, and the
// listener attached to the window hears each reference once.
TEST_F(ResourceLoadingTest, HtmlFormsTakeTheFlagAsAFlag)
{
    struct Case
    {
        const char* name;
        int flag;
    };
    const Case cases[] = {{"none", 0}, {"one", 1}, {"a pattern", 0x12345678}, {"all bits", -1}};
    const std::string page = "<html><a href=\"next.html\">go</a><img src=\"pic.bmp\"><a href=\"last\">x</a>";
    files.WriteFile("C:/app/Resource/Forms/page.html", page);
    HtmlTestGui gui;
    // Declared before the listener that writes into it, so it outlives the listener.
    std::vector<std::string> heard;
    RefPtr<HtmlTestListener> listener = MakeRef<HtmlTestListener>(heard);
    // The frame's four controls, and a style sheet and a link for each link and a picture.
    constexpr size_t kMadePerLoad = 4 + 2 + 1 + 2;
    for (const Case& c : cases) {
        for (bool byName : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byName ? " by name" : " from memory"));
            // One listener and one list serve all eight loads, so the list is emptied each time;
            // otherwise a load would be judged on earlier references too.
            heard.clear();
            RefPtr<HtmlTestWindow> window = MakeRef<HtmlTestWindow>(&gui);
            window->SetAttachment(kBDHtmlListenerAttachment, listener.Get());
            // The GUI counts across all loads, so only the difference belongs to this one.
            const size_t madeBefore = gui.GetMadeCount();
            const bool loaded =
                byName ? manager->LoadForm("page.html", window.Get(), c.flag)
                       : manager->LoadFormFromMemory(page.data(), static_cast<int32_t>(page.size()),
                                                     window.Get(), c.flag);
            EXPECT_TRUE(loaded);
            EXPECT_EQ(gui.GetMadeCount() - madeBefore, kMadePerLoad);
            EXPECT_EQ(heard,
                      (std::vector<std::string>{"next.html/0 held 3", "pic.bmp/1 held 3", "last/0 held 3"}));
        }
    }
}

// LoadForm answers whether a form was read, as the load from memory of the same bytes does:
// false for a name with no file and for a file no reader takes.
TEST_F(ResourceLoadingTest, LoadFormAnswersWhetherAFormWasRead)
{
    struct Case
    {
        const char* name;
        const char* bytes; // null: no file
        bool read;
    };
    const Case cases[] = {
        {"page.html", "<html><b>x</b>", true},
        {"missing.html", nullptr, false},
        {"notes.txt", "no reader takes this", false},
    };
    HtmlTestGui gui;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bytes != nullptr)
            files.WriteFile((std::string("C:/app/Resource/Forms/") + c.name).c_str(), c.bytes);
        RefPtr<HtmlTestWindow> window = MakeRef<HtmlTestWindow>(&gui);
        EXPECT_EQ(manager->LoadForm(c.name, window.Get(), 0), c.read);
        StandInControlBag bag(static_cast<IQuiWindow*>(window.Get()));
        EXPECT_EQ(manager->LoadFormToBag(c.name, bag.AsBag(), 0), c.read);
        // The row without a file is loaded from memory as an empty block, which must fail too. The
        // null is replaced first because a std::string must not be built from a null pointer.
        const std::string bytes = c.bytes != nullptr ? c.bytes : "";
        EXPECT_EQ(
            manager->LoadFormFromMemory(bytes.data(), static_cast<int32_t>(bytes.size()), window.Get(), 0),
            c.read);
    }
}

// Empty lines are dropped, both at the start and between entries, and the last line counts
// although no line end follows it. The four lines of the file therefore give two strings.
TEST_F(ResourceLoadingTest, LoadStringArrayReadsTheStringsFolder)
{
    files.WriteFile("C:/app/Resource/Strings/list.txt", "\r\nA\r\n\r\nB");
    RefPtr<IBDStringArray> array = RefPtr<IBDStringArray>::Adopt(manager->LoadStringArray("list.txt"));
    ASSERT_TRUE(array);
    ASSERT_EQ(array->GetCount(), 2);
    EXPECT_STREQ(array->GetAt(0), "A");
    EXPECT_STREQ(array->GetAt(1), "B");
}

// Voices come from the Voices folder, memory and Base64 text as tracks; a missing file gives
// the empty track, an empty block none.
TEST_F(ResourceLoadingTest, VoicesLoadAsTracks)
{
    const std::string data = IrregularBytes(3000, 5);
    const std::string wave = PcmWave(11025, 1, 8, data);
    files.WriteFile("C:/app/Resource/Voices/tone.wav", wave);
    // Lets unique_ptr hand a track back through Release, since tracks are not to be deleted
    // directly.
    struct Release
    {
        void operator()(IAVTrackAudio* track) const { track->Release(); }
    };
    using Track = std::unique_ptr<IAVTrackAudio, Release>;
    // One read of 8000 bytes is more than the 3000 in the wave, so it takes the whole track and
    // the returned count gives the true length. A null track reads as empty, which is why tracks
    // expected to be empty are first checked for null.
    auto readAll = [](IAVTrackAudio* track) {
        std::string bytes(8000, '\0');
        bytes.resize(track != nullptr ? track->Read(bytes.data(), 8000) : 0);
        return bytes;
    };

    Track named(manager->LoadVoice("tone.wav", 0));
    ASSERT_TRUE(named);
    EXPECT_EQ(named->GetSampleRate(), 11025u);
    // Compared as a plain truth value, so a failure does not print 3000 binary bytes.
    EXPECT_TRUE(readAll(named.get()) == data);
    Track missing(manager->LoadVoice("missing.wav", 0));
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->IsFinished());
    EXPECT_EQ(readAll(missing.get()), "");

    EXPECT_EQ(manager->LoadVoiceFromMemory(wave.data(), 0, 0), nullptr);
    // Three bytes are too few for a wave header but are not an empty block, so the answer is an
    // empty track and not null.
    Track three(manager->LoadVoiceFromMemory("RIF", 3, 0));
    ASSERT_TRUE(three);
    EXPECT_EQ(readAll(three.get()), "");
    Track fromMemory(manager->LoadVoiceFromMemory(wave.data(), static_cast<int32_t>(wave.size()), 0));
    EXPECT_TRUE(readAll(fromMemory.get()) == data);
    // "UklGRg==" is "RIFF" alone: no WAVE, the empty track.
    Track text(manager->LoadVoiceFromBase64("UklGRg==", 0));
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->IsFinished());
    EXPECT_EQ(manager->LoadVoiceFromBase64(nullptr, 0), nullptr);

    EXPECT_EQ(manager->VoiceReserved(1, 2, 3), nullptr);
    EXPECT_EQ(manager->LoadPackageVoiceByIndex(0, 0, 0), nullptr);
}

} // namespace
