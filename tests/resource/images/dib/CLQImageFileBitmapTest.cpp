#include "resource/images/dib/CLQImageFileBitmap.h"

#include <cstdint>
#include <vector>

#include "GP/IGPBitmap.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "resource/images/registry/CLQImageInstance.h"
#include "resource/streams/CLQByteStream.h"
#include "resource/support/CTestBitmapHook.h"
#include "resource/support/DibBytes.h"
#include "resource/support/ImageFileBytes.h"
#include "resource/support/ImageFileFixtures.h"

#include <gtest/gtest.h>

namespace {

RefPtr<IGPBitmap> LoadBmpBytes(const std::vector<uint8_t>& bytes, IGPBitmapHook* hook = nullptr)
{
    RefPtr<CLQImageInstance> registry = MakeRef<CLQImageInstance>();
    return RefPtr<IGPBitmap>::Adopt(
        registry->LoadMemory(bytes.data(), static_cast<int64_t>(bytes.size()), hook));
}

TEST(CLQImageFileBitmapTest, DecodesEachVariant)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> file;
        int row; // from the top
        int column;
        uint32_t pixel;
    };
    const Case cases[] = {
        {"5-5-5 red", Bmp555(), 0, 0, 0xFFFF0000},
        {"5-5-5 green", Bmp555(), 0, 1, 0xFF00FF00},
        {"5-6-5 red", Bmp565(), 0, 0, 0xFFFF0000},
        {"5-6-5 green", Bmp565(), 0, 1, 0xFF00FF00},
        {"5-6-5 blue", Bmp565(), 0, 2, 0xFF0000FF},
        {"rle4 absolute 1", BmpRle4(), 2, 0, 0xFF111111},
        {"rle4 absolute 5", BmpRle4(), 2, 4, 0xFF555555},
        {"rle4 after the run", BmpRle4(), 2, 5, 0xFF000000},
        {"rle4 skipped by the delta", BmpRle4(), 1, 7, 0xFF000000},
        {"rle4 after the delta", BmpRle4(), 1, 8, 0xFF666666},
        {"rle4 after the delta, second", BmpRle4(), 1, 9, 0xFF777777},
        {"32 first stored row at the bottom", Bmp32(), 1, 0, 0x11223344},
        {"32 second stored row at the top", Bmp32(), 0, 1, 0xDDEEFF00},
        {"v5 masked (alpha opaque)", BmpVersion5(), 0, 0, 0xFF102030},
        {"v5 masked second", BmpVersion5(), 0, 1, 0xFF405060},
        {"24 white", Bmp24White(), 3, 3, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        RefPtr<IGPBitmap> bitmap = LoadBmpBytes(c.file);
        ASSERT_TRUE(bitmap) << c.name;
        EXPECT_EQ(bitmap->GetPixel(c.row, c.column), c.pixel) << c.name;
        EXPECT_FALSE(bitmap->HasAlpha()) << c.name;
    }
    RefPtr<IGPBitmap> rle = LoadBmpBytes(BmpRle4());
    EXPECT_EQ(rle->GetWidth(), 10);
    EXPECT_EQ(rle->GetHeight(), 3);
}

TEST(CLQImageFileBitmapTest, ProbeTakesTheFileSizeFromTheStream)
{
    std::vector<uint8_t> file = Bmp24White();
    RefPtr<CLQImageFileBitmap> reader = MakeRef<CLQImageFileBitmap>();
    RefPtr<CLQByteStream> stream = MakeRef<CLQByteStream>(file.data(), static_cast<int64_t>(file.size()), "");
    IPAParser* fresh = nullptr;
    ASSERT_TRUE(reader->Probe(stream.Get(), &fresh));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(stream->Tell(), 14);
    fresh->Release();

    PutLe32(file, 2, static_cast<uint32_t>(file.size() + 1)); // a file size above the stream
    stream = MakeRef<CLQByteStream>(file.data(), static_cast<int64_t>(file.size()), "");
    EXPECT_FALSE(reader->Probe(stream.Get(), &fresh));
    EXPECT_EQ(fresh, nullptr);
    EXPECT_EQ(stream->Tell(), 0);
    // Offered on to the other readers, which do not take it either.
    RefPtr<IGPBitmap> bitmap = LoadBmpBytes(file);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetWidth(), 0);
    EXPECT_EQ(bitmap->GetPixels(), nullptr);
}

TEST(CLQImageFileBitmapTest, HeadersTheStreamCannotHoldAndTopDownFilesLoadEmpty)
{
    std::vector<uint8_t> offset = Bmp24White();
    PutLe32(offset, 10, 0x80000000u); // 2^31 header bytes
    std::vector<uint8_t> shortHeader = Bmp24White();
    PutLe32(shortHeader, 10, 14 + 39);
    std::vector<uint8_t> topDown = BmpFile(PackedDib(DibHeader(4, -4, 24), {}, std::vector<uint8_t>(48)), 40);
    std::vector<uint8_t> huge = BmpFile(PackedDib(DibHeader(60000, 60000, 24), {}, {}), 40);
    for (const auto& file : {offset, shortHeader, topDown, huge}) {
        RefPtr<IGPBitmap> bitmap = LoadBmpBytes(file);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->GetPixels(), nullptr);
        EXPECT_EQ(bitmap->GetWidth(), 0);
    }
}

TEST(CLQImageFileBitmapTest, HookHalvesTheSizeAndDropsAColumn)
{
    RefPtr<CTestBitmapHook> hook = MakeRef<CTestBitmapHook>(2, 1000, 0);
    RefPtr<IGPBitmap> bitmap = LoadBmpBytes(Bmp24White(), hook.Get());
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetWidth(), 2);
    EXPECT_EQ(bitmap->GetHeight(), 2);
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(bitmap->GetPixel(row, 0), 0xFF000000u);
        EXPECT_EQ(bitmap->GetPixel(row, 1), 0xFFFFFFFFu);
    }
    EXPECT_GT(hook->m_asked, 0);
}

} // namespace
