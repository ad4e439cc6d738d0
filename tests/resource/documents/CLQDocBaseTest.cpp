/*
 * Checks how CLQDocBase pulls a stream: a prototype's Probe reads the first and last bytes, has
 * CreateFromBuffer make a new reader from them, and that reader's Parse then passes the remaining
 * bytes to OnData piece by piece. RecordingReader builds no document; it writes all it is given
 * into a PullLog owned by the test. The test joins head and pieces again and compares them with
 * the source, so a byte lost, doubled or out of order shows. Empty streams and null arguments are
 * tested apart.
 */
#include "resource/documents/CLQDocBase.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPDocument.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/support/TestMemoryStream.h"
#include "resource/documents/DocumentElements.h"
#include "resource/streams/CLQByteStream.h"

namespace {

// What a recording reader saw: the head and tail it was created from and every piece.
struct PullLog
{
    std::string head;
    std::string tail;
    std::vector<std::string> pieces;
};

// A reader that takes every stream and records what it is given.
class RecordingReader final : public CLQDocBase
{
public:
    explicit RecordingReader(PullLog* log) : m_log(log) {}

    CLQDocBase* CreateFromBuffer(const uint8_t* head, int32_t headLength, const uint8_t* tail,
                                 int32_t tailLength) override
    {
        // Head and tail are copied into the log as strings, because the buffers belong to the
        // caller.
        m_log->head.assign(reinterpret_cast<const char*>(head), static_cast<size_t>(headLength));
        m_log->tail.assign(reinterpret_cast<const char*>(tail), static_cast<size_t>(tailLength));
        // The new reader shares the prototype's log, so the test sees both through one object.
        return new RecordingReader(m_log);
    }

protected:
    void OnData(const uint8_t* bytes, int32_t length) override
    {
        m_log->pieces.emplace_back(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
    }

private:
    // Not owned; the log must outlive the prototype and the readers made from it.
    PullLog* m_log;
};

std::string PatternBytes(size_t length)
{
    std::string bytes(length, '\0');
    // As 7 and 26 share no factor, the letters run through the whole alphabet before they repeat:
    // a, h, o, v, c and so on. A shift by fewer than 26 bytes is therefore noticed.
    for (size_t index = 0; index < length; ++index)
        bytes[index] = static_cast<char>('a' + index * 7 % 26);
    return bytes;
}

TEST(CLQDocBaseTest, ReadsHeadTailAndPiecesInOrder)
{
    struct Case
    {
        const char* name;
        size_t size;
        size_t start; // where the stream stands when probed
        std::vector<size_t> pieces;
    };
    // The pieces are what follows the head of up to 1024 bytes, and each list closes with an empty
    // piece for the end. For 40000 bytes that is 16384 twice, then 6208, then 0. Probed from
    // offset 100, the head ends at 1124 and 1876 bytes of the 3000 are left.
    const Case cases[] = {
        {"a file of exactly 1024 bytes", 1024, 0, {0}},
        {"a file of one byte", 1, 0, {0}},
        {"a file of 1025 bytes", 1025, 0, {1, 0}},
        {"a file of 40000 bytes", 40000, 0, {16384, 16384, 40000 - 1024 - 32768, 0}},
        {"a file probed from offset 100", 3000, 100, {3000 - 1124, 0}},
    };
    for (const Case& item : cases) {
        // A file, and a memory stream, which lands a Seek to its end on its last byte.
        for (const bool memory : {false, true}) {
            SCOPED_TRACE(std::string(item.name) + (memory ? " in memory" : " in a file"));
            const std::string bytes = PatternBytes(item.size);
            RefPtr<ICOByteStream> stream =
                memory ? RefPtr<ICOByteStream>::Adopt(
                             new CLQByteStream(bytes.data(), static_cast<int64_t>(bytes.size()), nullptr))
                       : RefPtr<ICOByteStream>(TestMemoryStream::Create(bytes).Get());
            stream->Seek(static_cast<int64_t>(item.start));
            PullLog log;
            RefPtr<RecordingReader> prototype = RefPtr<RecordingReader>::Adopt(new RecordingReader(&log));
            IPAParser* fresh = nullptr;
            ASSERT_TRUE(prototype->Probe(stream.Get(), &fresh));
            ASSERT_NE(fresh, nullptr);
            // Parse gets no stream here: the reader goes on with the one it was probed on. Null is
            // the expected answer, as this reader makes no document.
            EXPECT_EQ(fresh->Parse(nullptr, 0, 0, 0), nullptr) << "no document";
            fresh->Release();
            const size_t headLength = std::min<size_t>(1024, item.size - item.start);
            EXPECT_EQ(log.head, bytes.substr(item.start, headLength));
            // The tail is counted from the end of the whole stream, not from the starting offset.
            // In streams shorter than 2048 bytes it overlaps the head, and up to 1024 bytes it is
            // the whole stream.
            EXPECT_EQ(log.tail, bytes.substr(item.size > 1024 ? item.size - 1024 : 0));
            std::vector<size_t> sizes;
            // The tail is left out of the joined text, since its bytes also arrive in the head or
            // the pieces.
            std::string read = log.head;
            for (const std::string& piece : log.pieces) {
                sizes.push_back(piece.size());
                read += piece;
            }
            EXPECT_EQ(sizes, item.pieces);
            EXPECT_EQ(read, bytes.substr(item.start)) << "every byte once, in order";
        }
    }
}

TEST(CLQDocBaseTest, AnEmptyStreamIsNotProbed)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("");
    PullLog log;
    RefPtr<RecordingReader> prototype = RefPtr<RecordingReader>::Adopt(new RecordingReader(&log));
    IPAParser* fresh = nullptr;
    EXPECT_FALSE(prototype->Probe(stream.Get(), &fresh));
    EXPECT_EQ(fresh, nullptr);
    // A null stream and a null place for the answer are refused, not dereferenced.
    EXPECT_FALSE(prototype->Probe(nullptr, &fresh));
    EXPECT_FALSE(prototype->Probe(stream.Get(), nullptr));
    EXPECT_FALSE(prototype->AcceptName(stream.Get(), &fresh));
    EXPECT_TRUE(prototype->IsUsable());
    // The prototype was never bound to a stream by a probe, so Parse gives null even when it is
    // handed one.
    EXPECT_EQ(prototype->Parse(stream.Get(), 0, 0, 0), nullptr) << "a prototype pulls nothing";
}

} // namespace
