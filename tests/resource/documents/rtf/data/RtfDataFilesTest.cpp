/*
 * Reads RTF texts holding pictures and embedded objects, then looks at the files written for them
 * and at the elements of the resulting document. The helpers build on one another: bytes become
 * hexadecimal text, fields become object data, and that goes into an RTF group. The fixture
 * installs a test file system and a resource manager before any reading, and Read passes the text
 * through a registry. Paths such as "C:/app/a.rtf" belong to the test file system, and Map turns
 * them into real ones for checking.
 */
#include "resource/documents/rtf/data/CRtfDataObject.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPBitmap.h"
#include "PA/IPAParser.h"
#include "common/support/TestMemoryStream.h"
#include "resource/documents/DocumentElements.h"
#include "resource/manager/IGPResourceImpl.h"
#include "resource/support/DibBytes.h"
#include "resource/support/ImageFileBytes.h"
#include "resource/support/TestFileSystem.h"

namespace {

std::string HexOf(const std::string& bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const char byte : bytes) {
        // The high half of the byte comes first, so 0xAB gives "ab".
        text += kDigits[(static_cast<uint8_t>(byte) >> 4) & 0xF];
        text += kDigits[static_cast<uint8_t>(byte) & 0xF];
    }
    return text;
}

// Fields of object data are tokens of their own: a run of letters and blanks would scan
// as one text.
const std::string kField = "\r\n";

// A 32-bit field of object data, its lowest byte first, as eight hexadecimal digits.
std::string HexField(uint32_t value)
{
    // For example, 0x0501 becomes "01050000".
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((value >> shift) & 0xFF);
    return HexOf(bytes);
}

// Object data of an embedded object: version, format 2, the class name, empty topic and
// item names, the size and the data (its hexadecimal text split into lines of 16 digits).
std::string EmbeddedObjectData(const std::string& data, uint32_t claimedSize)
{
    // The name is built with an explicit length of 8 so that its closing zero is kept, as the
    // length field before it counts that byte too. The size comes from the caller and not from the
    // data, which lets a test claim more or less than it supplies.
    std::string text = HexField(0x0501) + kField + HexField(2) + kField + HexField(8) + kField +
                       HexOf(std::string("Package\0", 8)) + kField + HexField(0) + kField + HexField(0) +
                       kField + HexField(claimedSize) + "\r\n";
    const std::string digits = HexOf(data);
    // Sixteen digits are 8 bytes a line, and substr shortens the last line when fewer remain. An
    // object's data thus reaches the reader in several pieces.
    for (size_t at = 0; at < digits.size(); at += 16)
        text += digits.substr(at, 16) + "\r\n";
    return text;
}

// Presentation data: format 5, the class name "DIB", width and height in twips, the data.
std::string PresentationData(const std::string& data)
{
    // Unlike the embedded object, this one states its true size. The 1440 and 720 twips are one
    // inch by half an inch.
    return HexField(0x0501) + kField + HexField(5) + kField + HexField(4) + kField +
           HexOf(std::string("DIB\0", 4)) + kField + HexField(1440) + kField + HexField(720) + kField +
           HexField(static_cast<uint32_t>(data.size())) + kField + HexOf(data) + "\r\n";
}

std::string ObjectGroup(const std::string& objectData)
{
    // The blank after \objdata ends the control word. Without it the digits that follow would be
    // read as the word's number.
    return "{\\object\\objemb\\objw1440\\objh720{\\*\\objdata " + objectData + "}}";
}

std::string PictureGroup(const std::string& bytes)
{
    // Here too the blank matters: data starting with 01 would otherwise turn \pichgoal1440 into
    // \pichgoal144001.
    return "{\\pict\\wmetafile8\\picw100\\pich100\\picwgoal1440\\pichgoal1440 " + HexOf(bytes) + "}";
}

std::string SmallBmp()
{
    // Two pixels of 3 bytes make 6, and a bitmap row is padded to a multiple of 4, hence the two
    // zeros at the end. Colours are stored blue first, so the pixels are red and green.
    const std::vector<uint8_t> file =
        BmpFile(PackedDib(DibHeader(2, 1, 24), {}, Bytes({0, 0, 255, 0, 255, 0, 0, 0})), 40);
    return std::string(file.begin(), file.end());
}

// GoogleTest builds a new fixture object for each test, so the file system and the manager are not
// carried over from one test to the next. The platform is shared, however, and has to be pointed
// at them and cleared again.
class RtfDataFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The file system is put in place before the manager is given the platform and its root
        // folder.
        SharedResourcePlatform().files = &files;
        manager->SetPlatform(&SharedResourcePlatform(), nullptr);
        manager->SetRootFolder("C:/app/", nullptr);
    }
    // The shared platform would otherwise keep a pointer to files after the fixture is gone.
    void TearDown() override { SharedResourcePlatform().files = nullptr; }

    // The document read from a stream of the path ("" for none).
    RefPtr<IGPDocument> Read(const std::string& text, const std::string& path)
    {
        RefPtr<CLQDocumentInstance> registry = RefPtr<CLQDocumentInstance>::Adopt(new CLQDocumentInstance());
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(text, "r+b", path);
        // The registry and the stream end with this call, so the document returned has to stand
        // without them. Adopt takes over the reference that LoadStream hands out.
        return RefPtr<IGPDocument>::Adopt(static_cast<IGPDocument*>(registry->LoadStream(stream.Get())));
    }

    // The bytes of the file at the path of the test file system; "(missing)" when there is none.
    std::string FileBytes(const std::string& path) const
    {
        const std::string real = files.Map(path.c_str());
        // A missing file gets a text of its own, since an empty file gives an empty string.
        if (!std::filesystem::is_regular_file(real))
            return "(missing)";
        std::ifstream in(real, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The names of the files in the folder, sorted.
    std::vector<std::string> FilesIn(const std::string& folder) const
    {
        std::vector<std::string> names;
        std::error_code ignored;
        // With an error code the iterator does not throw when the folder is missing, and the
        // result is an empty list.
        for (const auto& entry : std::filesystem::directory_iterator(files.Map(folder.c_str()), ignored))
            names.push_back(entry.path().filename().string());
        // The order of a directory listing is unspecified. Names are sorted as text, so "10" would
        // come before "9".
        std::sort(names.begin(), names.end());
        return names;
    }

    TestFileSystem files;
    RefPtr<IGPResourceImpl> manager = RefPtr<IGPResourceImpl>::Adopt(new IGPResourceImpl());
};

TEST_F(RtfDataFilesTest, WritesPicturesAndObjectsBesideTheDocument)
{
    const std::string first("\x01\x02\xAB\xCD", 4);
    const std::string second("picture two");
    const std::string object("0123456789");
    const std::string text = "{\\rtf1 a" + PictureGroup(first) + PictureGroup(second) +
                             ObjectGroup(EmbeddedObjectData(object, 10)) + "b}";
    RefPtr<IGPDocument> document = Read(text, "C:/app/docs/a.rtf");
    ASSERT_TRUE(document);
    // Pictures and objects share one numbering in the order of the text, and the folder is the
    // document's path with "dir" added.
    EXPECT_EQ(FilesIn("C:/app/docs/a.rtfdir"), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(FileBytes("C:/app/docs/a.rtfdir/0"), first);
    EXPECT_EQ(FileBytes("C:/app/docs/a.rtfdir/1"), second);
    EXPECT_EQ(FileBytes("C:/app/docs/a.rtfdir/2"), object);
    // Pictures add no element; an object that is no picture gives a null bitmap.
    EXPECT_EQ(ItemsOf(document.Get()),
              (std::vector<DocumentItem>{TextItem(kGPDocText, "a"), NumberItem(kGPDocPicture, 0),
                                         TextItem(kGPDocText, "\r\n"), TextItem(kGPDocText, "b")}));
}

TEST_F(RtfDataFilesTest, WritesUnderTheTemporaryFolderWithoutAPath)
{
    const std::string text = "{\\rtf1" + PictureGroup("one") + PictureGroup("two") +
                             ObjectGroup(EmbeddedObjectData("three", 5)) + "}";
    RefPtr<IGPDocument> document = Read(text, "");
    ASSERT_TRUE(document);
    // The folder is named by the start seconds (0), each file by the random number (4), an
    // underscore and the library's counter.
    const std::vector<std::string> names = FilesIn("C:/app/Temp/0");
    // The count must be certain before the names are indexed.
    ASSERT_EQ(names.size(), 3u);
    // The first name tells where the counter stands, so the test assumes no starting value. With
    // "4_7" first, the others must be "4_8" and "4_9".
    const int counter = std::stoi(names[0].substr(2));
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(names[static_cast<size_t>(index)], "4_" + std::to_string(counter + index));
    EXPECT_EQ(FileBytes("C:/app/Temp/0/" + names[0]), "one");
    EXPECT_EQ(FileBytes("C:/app/Temp/0/" + names[1]), "two");
    EXPECT_EQ(FileBytes("C:/app/Temp/0/" + names[2]), "three");
}

TEST_F(RtfDataFilesTest, LoadsEmbeddedObjectsAsBitmaps)
{
    const std::string bmp = SmallBmp();
    const std::string text = "{\\rtf1" +
                             ObjectGroup(EmbeddedObjectData(bmp, static_cast<uint32_t>(bmp.size()))) +
                             ObjectGroup(EmbeddedObjectData("no picture", 10)) + "}";
    RefPtr<IGPDocument> document = Read(text, "C:/app/b.rtf");
    ASSERT_TRUE(document);
    // MoveFirst sets the position that IsEnd and GetCurrent then use.
    document->MoveFirst();
    ASSERT_FALSE(document->IsEnd());
    ASSERT_EQ(document->GetCurrent()->m_type, kGPDocPicture);
    // For a picture the value is the bitmap's address. It cannot be known beforehand, so the
    // bitmap is checked by its size, and the item comparison below starts at index 1.
    auto* bitmap = reinterpret_cast<IGPBitmap*>(document->GetCurrent()->m_value);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetWidth(), 2);
    EXPECT_EQ(bitmap->GetHeight(), 1);
    const std::vector<DocumentItem> items = ItemsOf(document.Get());
    // Two pictures, each followed by a line end. The object that is no picture keeps its element,
    // with a null bitmap.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1], TextItem(kGPDocText, "\r\n"));
    EXPECT_EQ(items[2], NumberItem(kGPDocPicture, 0));
    EXPECT_EQ(items[3], TextItem(kGPDocText, "\r\n"));
}

TEST_F(RtfDataFilesTest, WritesPresentationDataAfterTheNativeData)
{
    const std::string native("native");
    const std::string shown("shown bytes");
    // Presentation data follows the native data within the same group and goes to the same file
    // name with ".1" added. The digits after it are two bytes, too few for another header, and
    // must not open a file.
    const std::string text =
        "{\\rtf1" + ObjectGroup(EmbeddedObjectData(native, 6) + PresentationData(shown) + "0102\r\n") + "}";
    RefPtr<IGPDocument> document = Read(text, "C:/app/c.rtf");
    ASSERT_TRUE(document);
    EXPECT_EQ(FileBytes("C:/app/c.rtfdir/0"), native);
    EXPECT_EQ(FileBytes("C:/app/c.rtfdir/0.1"), shown);
    EXPECT_EQ(FilesIn("C:/app/c.rtfdir"), (std::vector<std::string>{"0", "0.1"})) << "no third file";
}

TEST_F(RtfDataFilesTest, FilesGrowWithTheDataNotWithTheClaims)
{
    // What is written follows the bytes present: a claim of 0xFFFFFFFF with 10 bytes gives 10, and
    // so does a claim of 4. An oversized class name ends the reading before the data, so no file
    // appears. A name length of 0 means that no name field follows, and the next field is already
    // the width. In the last case 0102 joins \pngblip as its number.
    const struct
    {
        const char* name;
        std::string text;
        std::string expected; // the bytes of c.rtfdir/0
    } cases[] = {
        {"a size of 0xFFFFFFFF with 10 bytes", ObjectGroup(EmbeddedObjectData("0123456789", 0xFFFFFFFFu)),
         "0123456789"},
        {"data beyond its size", ObjectGroup(EmbeddedObjectData("0123456789", 4)), "0123456789"},
        {"a class name of the largest length",
         ObjectGroup(HexField(0x0501) + kField + HexField(2) + kField + HexField(0xFFFFFFFFu) + kField +
                     "41" + kField + HexField(0) + kField + HexField(0) + kField + HexField(2) + kField +
                     "4142"),
         "(missing)"},
        {"every length field at its largest",
         ObjectGroup(HexField(0xFFFFFFFFu) + kField + HexField(0xFFFFFFFFu) + kField + HexField(0xFFFFFFFFu) +
                     kField + HexField(0xFFFFFFFFu) + kField + HexField(0xFFFFFFFFu) + kField +
                     HexField(0xFFFFFFFFu) + kField + HexField(0xFFFFFFFFu)),
         "(missing)"},
        {"a presentation object of the largest sizes",
         ObjectGroup(HexField(0x0501) + kField + HexField(5) + kField + HexField(0) + kField +
                     HexField(0xFFFFFFFFu) + kField + HexField(0xFFFFFFFFu) + kField + HexField(0xFFFFFFFFu) +
                     kField + "4142"),
         "AB"},
        {"a picture whose data follows a word without delimiter", "{\\pict\\pngblip0102abcd}", "(missing)"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // The cases read the same path, so a file left by one could hide that the next wrote none.
        // A file system for each case rules that out.
        TestFileSystem own;
        SharedResourcePlatform().files = &own;
        RefPtr<IGPDocument> document = Read("{\\rtf1" + item.text + "}", "C:/app/c.rtf");
        ASSERT_TRUE(document);
        // The file is read here by hand because FileBytes looks in the fixture's file system and
        // not in this one.
        const std::string real = own.Map("C:/app/c.rtfdir/0");
        std::string bytes = "(missing)";
        if (std::filesystem::is_regular_file(real)) {
            std::ifstream in(real, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        EXPECT_EQ(bytes, item.expected);
        // The platform must stop pointing at own before the loop body ends and destroys it.
        SharedResourcePlatform().files = &files;
    }
}

// 10 MB of hexadecimal text: a file of the 5 MB it holds, written piece by piece.
TEST_F(RtfDataFilesTest, WritesALargePicture)
{
    std::string digits;
    digits.reserve(10u << 20);
    // A line is 126 digits and a CR LF, 128 bytes in all, which makes 81,920 lines.
    for (size_t line = 0; line < (10u << 20) / 128; ++line)
        digits += std::string(126, 'a') + "\r\n";
    RefPtr<IGPDocument> document = Read("{\\rtf1{\\pict\\pngblip " + digits + "}x}", "C:/app/d.rtf");
    ASSERT_TRUE(document);
    // The x after the picture group shows that the reading went on past the data and that none of
    // the digits became text.
    EXPECT_EQ(ItemsOf(document.Get()), std::vector<DocumentItem>{TextItem(kGPDocText, "x")});
    // Each line holds 63 bytes of data, so the file must have 81,920 times 63, or 5,160,960 bytes.
    // A piece lost or written twice would change this size.
    EXPECT_EQ(std::filesystem::file_size(files.Map("C:/app/d.rtfdir/0")), (10u << 20) / 128 * 63);
}

} // namespace
