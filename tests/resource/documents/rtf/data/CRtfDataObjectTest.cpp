/*
 * Hands hexadecimal fields straight to an object-data reader, with no RTF text or file system
 * around it, and checks the header values it decodes. The fields arrive in a fixed order: version,
 * format, length of the class name and the name, then two more fields, which are width and height
 * for format 5, and last the data size. A second test checks the path formed for an object's file.
 */
#include "resource/documents/rtf/data/CRtfDataObject.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resource/documents/rtf/reader/CRtfRobot.h"

namespace {

void FeedRtfFields(CRtfDataObject& object, const std::vector<std::string>& fields)
{
    // A field goes in as one whole token, with any blank or CR at its end still attached, so the
    // object itself has to skip those.
    for (const std::string& field : fields)
        object.Feed(CRtfRobot::kNumber, field.c_str(), static_cast<int32_t>(field.size()));
}

// Without a path the object writes nothing, but it reads its fields all the same.
TEST(CRtfDataObjectTest, ReadsTheFieldsOfItsData)
{
    // 8192 digits are 4096 bytes, which matches the length field "00100000": lowest byte first,
    // that is 0x1000. This length is refused and ends the reading, while 0x0FFF is still read.
    const std::string longName(2 * 4096, '4');
    // The last byte that the length counts is not kept as part of the name: length 3 with "414243"
    // gives "AB". Sizes are in twips, 1440 to the inch, and become pixels at 96 to the inch:
    // "a0050000" is 0x05A0, or 1440, and gives 96.
    const struct
    {
        const char* name;
        std::vector<std::string> fields;
        uint32_t format;
        std::string className;
        uint32_t dataSize;
        int32_t width;
        int32_t height;
    } cases[] = {
        {"an embedded object",
         {"01050000 ", "02000000\t", "08000000", "5061636b61676500", "00000000", "00000000", "0a000000"},
         2,
         "Package",
         10,
         0,
         0},
        {"line breaks and delimiters are no fields",
         {"01050000\r", "02000000", "03000000", "414243", "00000000", "00000000", "05000000"},
         2,
         "AB",
         5,
         0,
         0},
        {"a class name longer than its length is cut",
         {"01050000", "02000000", "02000000", "41424344", "00000000", "00000000", "01000000"},
         2,
         "A",
         1,
         0,
         0},
        {"a presentation object's sizes in pixels",
         {"01050000", "05000000", "04000000", "44494200", "a0050000", "d0020000", "03000000"},
         5,
         "DIB",
         3,
         96,
         48},
        {"a name of the largest length ends the reading",
         {"01050000", "02000000", "00100000", longName, "00000000", "00000000", "07000000"},
         2,
         "",
         0,
         0,
         0},
        {"a name of the longest length read",
         {"01050000", "02000000", "ff0f0000", "41", "00000000", "00000000", "07000000"},
         2,
         "A",
         7,
         0,
         0},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        CRtfDataObject object(nullptr, 0);
        // A line break ahead of the version must not count as a field, or the later ones would
        // each shift by one place.
        object.Feed(CRtfRobot::kLineBreak, "\r\n", 2);
        FeedRtfFields(object, item.fields);
        EXPECT_EQ(object.GetFormat(), item.format);
        EXPECT_EQ(object.GetClassName(), item.className);
        EXPECT_EQ(object.GetDataSize(), item.dataSize);
        EXPECT_EQ(object.GetWidth(), item.width);
        EXPECT_EQ(object.GetHeight(), item.height);
    }
}

TEST(CRtfDataObjectTest, NamesItsFilesByDocumentAndNumber)
{
    EXPECT_EQ(CRtfDataObject("", -1).GetPath(), "") << "no file system, no folder";
    EXPECT_EQ(CRtfDataObject("C:/docs/a.rtfdir/0", -1).GetPath(), "C:/docs/a.rtfdir/0.1");
}

} // namespace
