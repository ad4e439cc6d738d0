/*
 * Tests the provider that hands a file's bytes to a receiver in chunks and can also fetch the
 * start and end of a file in one call. RecordingReceiver notes what arrives, and Pattern makes
 * contents in which a wrong offset is likely to show. The sources are a memory stream, a file of
 * the test file system and a null pointer.
 */
#include "resource/streams/CFileDataProvider.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDDataReceiver.h"
#include "CO/ICOFile.h"
#include "common/support/TestMemoryStream.h"
#include "resource/support/TestFileSystem.h"

namespace {

// Records the length of every chunk and the bytes received.
class RecordingReceiver final : public IBDDataReceiver
{
public:
    std::vector<int32_t> lengths;
    std::string bytes;

    // Copies the bytes, so nothing depends on the provider's buffer after the call. A chunk of
    // length zero adds no bytes but does leave an entry in lengths.
    void Receive(const uint8_t* data, int32_t length) override
    {
        lengths.push_back(length);
        bytes.append(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
    }
};

// The step of 7 makes neighbouring bytes differ, and the values repeat only after 256 bytes: 3,
// 10, 17 and so on.
std::string Pattern(size_t length)
{
    std::string bytes(length, '\0');
    for (size_t index = 0; index < length; ++index)
        bytes[index] = static_cast<char>(index * 7 + 3);
    return bytes;
}

} // namespace

TEST(CFileDataProviderTest, ProvidesChunksOfTheAskedSize)
{
    const std::string bytes = Pattern(40000);
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(bytes);
    // A provider made with new is given up through Destroy at the end, not with delete.
    auto* provider = new CFileDataProvider(stream.Get());
    RecordingReceiver receiver;
    provider->Provide(0); // no receiver: nothing read
    EXPECT_EQ(stream->Tell(), 0);
    provider->SetReceiver(&receiver);
    provider->Provide(0);
    provider->Provide(0);
    provider->Provide(0);
    provider->Provide(100);
    // Asking for 0 gives chunks of up to 16384 bytes: 40000 = 16384 + 16384 + 7232. The fourth
    // call finds nothing left and still reaches the receiver, with length 0.
    EXPECT_EQ(receiver.lengths, (std::vector<int32_t>{16384, 16384, 7232, 0}));
    EXPECT_EQ(receiver.bytes, bytes);
    EXPECT_STREQ(provider->GetPath(), "folder/stream.bin");
    provider->Destroy();
}

TEST(CFileDataProviderTest, ReadsHeadAndTailOfAShortFile)
{
    TestFileSystem files;
    const std::string bytes = Pattern(100);
    files.WriteFile("C:/app/short.bin", bytes);
    RefPtr<ICOFile> file = RefPtr<ICOFile>::Adopt(files.OpenFile("C:/app/short.bin", "rb", COFileLife::Kept));
    CFileDataProvider provider(file.Get());
    // The fill value shows whether bytes behind the ones read stay untouched.
    std::vector<uint8_t> head(1024, 0xEE), tail(1024, 0xEE);
    // The lengths go in as the room in each buffer and come back as the bytes read. A file of 100
    // bytes is shorter than both buffers, so head and tail each hold all of it.
    int32_t headLength = 1024, tailLength = 1024;
    EXPECT_TRUE(provider.ReadHeadAndTail(head.data(), &headLength, tail.data(), &tailLength));
    EXPECT_EQ(headLength, 100);
    EXPECT_EQ(tailLength, 100);
    EXPECT_EQ(std::string(head.begin(), head.begin() + 100), bytes);
    EXPECT_EQ(std::string(tail.begin(), tail.begin() + 100), bytes);
    EXPECT_EQ(head[100], 0xEE);
    EXPECT_EQ(file->Tell(), 100);
}

TEST(CFileDataProviderTest, ReadsTheTailFromTheEnd)
{
    const std::string bytes = Pattern(300);
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(bytes);
    CFileDataProvider provider(stream.Get());
    std::vector<uint8_t> head(10), tail(20);
    int32_t headLength = 10, tailLength = 20;
    EXPECT_TRUE(provider.ReadHeadAndTail(head.data(), &headLength, tail.data(), &tailLength));
    // The tail starts at 300 - 20 = 280. The position afterwards is 10, just behind the head, so
    // reading the tail does not move the place where further reading continues.
    EXPECT_EQ(std::string(tail.begin(), tail.end()), bytes.substr(280));
    EXPECT_EQ(stream->Tell(), 10);
    CFileDataProvider empty(nullptr);
    EXPECT_FALSE(empty.ReadHeadAndTail(head.data(), &headLength, nullptr, nullptr));
    EXPECT_STREQ(empty.GetPath(), "");
}
