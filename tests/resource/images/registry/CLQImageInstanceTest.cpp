/*
 * Tests the image registry itself: which inputs give null and which an empty bitmap, Base64
 * loading, views over pixels the caller owns, and the order in which readers are asked.
 * NotingReader stands in for a format reader and writes its calls to a shared string, so a test
 * can compare the exact sequence of probes and parses. Small BMP and GIF files serve as input that
 * the built-in readers recognise.
 */
#include "resource/images/registry/CLQImageInstance.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "GP/IGPBitmapImpl.h"
#include "PA/IPAParser.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "resource/images/CLQImageData.h"
#include "resource/support/GifFileBytes.h"
#include "resource/support/ImageFileFixtures.h"

#include <gtest/gtest.h>

namespace {

// Two kinds of failure are kept apart. A null pointer or a negative length gives null, while
// readable input that no reader recognises, zero bytes included, gives a bitmap of 0 x 0.
TEST(CLQImageInstanceTest, UnknownInputIsAnEmptyBitmapAndNullInputIsNull)
{
    RefPtr<CLQImageInstance> registry = MakeRef<CLQImageInstance>();
    // The text is exactly 20 characters long, so the length passed below leaves out the
    // terminator.
    const char text[] = "twenty bytes of text";
    RefPtr<IGPBitmap> bitmap = RefPtr<IGPBitmap>::Adopt(registry->LoadMemory(text, 20, nullptr));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetWidth(), 0);
    EXPECT_EQ(bitmap->GetHeight(), 0);
    EXPECT_STREQ(bitmap->GetTypeName(), "IGPBitmap");
    RefPtr<IGPBitmap> empty = RefPtr<IGPBitmap>::Adopt(registry->LoadMemory(text, 0, nullptr));
    EXPECT_TRUE(empty);

    EXPECT_EQ(registry->LoadMemory(nullptr, 4, nullptr), nullptr);
    EXPECT_EQ(registry->LoadMemory(text, -1, nullptr), nullptr);
    EXPECT_EQ(registry->LoadStream(nullptr, nullptr), nullptr);
    EXPECT_EQ(registry->LoadBase64(nullptr, nullptr), nullptr);
    EXPECT_EQ(registry->GetBitmapHandle(), static_cast<IGPBitmapHandle*>(registry.Get()));
    // The number of built-in readers; adding or removing one changes it here and in the later test
    // that expects 10 after adding two.
    EXPECT_EQ(registry->GetReaderCount(), 8);
}

TEST(CLQImageInstanceTest, Base64LoadsDecodeFirst)
{
    // "Qk0=" is "BM": too short for the BMP reader, so an empty bitmap.
    RefPtr<CLQImageInstance> registry = MakeRef<CLQImageInstance>();
    RefPtr<IGPBitmap> bitmap = RefPtr<IGPBitmap>::Adopt(registry->LoadBase64("Qk0=", nullptr));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetWidth(), 0);
    std::vector<uint8_t> bmp = Bmp555();
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Encodes three bytes at a time as four 6-bit digits taken from the top of a 24-bit group.
    // Digit k is real while i + k <= size: with one byte left, digits 0 and 1 are written and then
    // two '=' signs, and with two bytes left, three digits and one '='.
    for (size_t i = 0; i < bmp.size(); i += 3) {
        uint32_t group = static_cast<uint32_t>(bmp[i]) << 16;
        if (i + 1 < bmp.size())
            group |= static_cast<uint32_t>(bmp[i + 1]) << 8;
        if (i + 2 < bmp.size())
            group |= bmp[i + 2];
        for (size_t k = 0; k < 4; ++k)
            text += i + k <= bmp.size() ? kDigits[group >> (18 - 6 * k) & 63] : '=';
    }
    bitmap = RefPtr<IGPBitmap>::Adopt(registry->LoadBase64(text.c_str(), nullptr));
    EXPECT_EQ(bitmap->GetPixel(0, 0), 0xFFFF0000u);
}

TEST(CLQImageInstanceTest, BitmapViewsKeepToTheClip)
{
    RefPtr<CLQImageInstance> registry = MakeRef<CLQImageInstance>();
    // The view works directly on this storage, as the write to pixels[99] shows, so the vector has
    // to outlive it. Each element holds its own index, which lets a value tell where it was read.
    std::vector<uint32_t> pixels(100);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint32_t>(i);
    // The clip reaches beyond the 10 x 10 picture and is cut to columns and rows 2 to 9, hence 8 x
    // 8. The first visible pixel is element 2 * 10 + 2 = 22.
    CGPRect clip(2, 2, 20, 20);
    RefPtr<IGPBitmap> view =
        RefPtr<IGPBitmap>::Adopt(registry->CreateBitmapView(pixels.data(), 10, 10, &clip));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetWidth(), 8);
    EXPECT_EQ(view->GetHeight(), 8);
    EXPECT_EQ(view->GetPixels(), pixels.data() + 22);
    // Coordinates stay those of the whole picture, so (2, 3) is element 23. Row 1 lies above the
    // clip and answers 0x01010001 instead of the stored 13.
    EXPECT_EQ(view->GetPixel(2, 3), 23u);
    EXPECT_EQ(view->GetPixel(1, 3), 0x01010001u);
    EXPECT_EQ(view->CreateSubBitmap(0, 0, 2, 2), nullptr);
    auto* impl = static_cast<IGPBitmapImpl*>(view.Get());
    EXPECT_EQ(impl->GetFrameCount(), 0);
    // The arguments after the position are red, green, blue and alpha, which are stored as
    // 0x04010203.
    impl->SetPixel(9, 9, 1, 2, 3, 4); // no flip: storage row 9
    EXPECT_EQ(pixels[99], 0x04010203u);

    RefPtr<IGPBitmap> whole = RefPtr<IGPBitmap>::Adopt(registry->CreateBitmapView(pixels.data(), 10, 10));
    EXPECT_EQ(whole->GetWidth(), 10);
}

// A reader added to the registry that notes each probe in a shared log, recognises what it
// is told to (everything or nothing) and answers a 3 x 2 picture.
class NotingReader final : public CLQRefCountImpl<NotingReader, CLQObjectImpl<IPAParser>>
{
    // The destructor is private, so outside code cannot delete a reader; the counting base needs
    // this friendship to do so.
    friend CLQRefCountImpl<NotingReader, CLQObjectImpl<IPAParser>>;

public:
    NotingReader(std::string name, bool recognises, std::string* log)
        : m_name(std::move(name)), m_recognises(recognises), m_log(log)
    {
    }
    bool Probe(ICOByteStream*, IPAParser**) override
    {
        *m_log += "probe " + m_name + ";";
        return m_recognises;
    }
    bool AcceptName(ICOByteStream*, IPAParser**) override { return false; }
    bool IsUsable() override { return true; }
    IQXVObject* Parse(ICOByteStream*, uintptr_t, uintptr_t, uintptr_t) override
    {
        *m_log += "parse " + m_name + ";";
        // Going through IGPBitmap first makes the returned pointer the IQXVObject base of that
        // interface.
        return static_cast<IGPBitmap*>(new CLQImageData(3, 2, 0xFF123456));
    }

private:
    ~NotingReader() = default;
    // Starts at 1 for the reference held by whoever creates the reader, which the test hands to
    // RefPtr::Adopt.
    int m_count = 1;
    std::string m_name;
    bool m_recognises;
    // Not owned. The string has to outlive the reader, so the test declares its log before the
    // registry.
    std::string* m_log;
};

// Two readers added after the built-in ones, the first declining everything and the second
// taking everything: a picture a built-in reader knows never reaches them, and any other
// input reaches them in the order they were added.
TEST(CLQImageInstanceTest, ReadersAddedLaterAreProbedAfterTheBuiltInOnes)
{
    RefPtr<CLQImageInstance> empty = MakeRef<CLQImageInstance>(CLQImageInstance::NoReaders{});
    EXPECT_EQ(empty->GetReaderCount(), 0);
    const std::vector<uint8_t> bmp = Bmp555();
    RefPtr<IGPBitmap> none =
        RefPtr<IGPBitmap>::Adopt(empty->LoadMemory(bmp.data(), static_cast<int64_t>(bmp.size()), nullptr));
    EXPECT_EQ(none->GetWidth(), 0) << "no reader, no picture";

    std::string log;
    RefPtr<CLQImageInstance> registry = MakeRef<CLQImageInstance>();
    // The loop's own references are gone once it ends, yet the readers are probed later, so the
    // registry has to keep references of its own.
    for (RefPtr<NotingReader> reader :
         {RefPtr<NotingReader>::Adopt(new NotingReader("declining", false, &log)),
          RefPtr<NotingReader>::Adopt(new NotingReader("taking", true, &log))})
        registry->AddParser(reader.Get(), nullptr);
    EXPECT_EQ(registry->GetReaderCount(), 10);
    const std::string text = "twenty bytes of text";
    GifFileLayout gif;
    gif.width = 2;
    // Four colours: black, red, green and blue. The picture's first index is 2, hence the green
    // top-left pixel expected below.
    gif.globalPalette = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    GifImageLayout image;
    image.width = 2;
    image.indexes = {2, 1};
    gif.images = {image};
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* log;
        int width;
        uint32_t topLeft;
    } cases[] = {
        {"a BMP", bmp, "", 2, 0xFFFF0000u},
        {"a GIF", WriteGif(gif), "", 2, 0xFF00FF00u},
        {"text", std::vector<uint8_t>(text.begin(), text.end()), "probe declining;probe taking;parse taking;",
         3, 0xFF123456u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by the cases, so it is emptied to hold the calls of one load only. An
        // empty log proves that neither added reader was even probed.
        log.clear();
        RefPtr<IGPBitmap> bitmap = RefPtr<IGPBitmap>::Adopt(
            registry->LoadMemory(c.bytes.data(), static_cast<int64_t>(c.bytes.size()), nullptr));
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(bitmap->GetWidth(), c.width);
        EXPECT_EQ(bitmap->GetPixel(0, 0), c.topLeft);
    }
}

} // namespace
