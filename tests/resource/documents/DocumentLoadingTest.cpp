/*
 * Tests document loading from end to end, first through CLQDocumentInstance and then through the
 * resource manager. The first test feeds a generated text of a million elements through
 * DepthRecordingStream, which notes the stack position at each read, and then walks the document
 * to count the elements and check both ends. The manager tests run on a test file system reached
 * through the shared platform object. They load one small text from a file, from memory and from
 * base64, and expect equal elements each time and null for input that makes no document.
 */
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CO/ICOByteStream.h"
#include "GP/IGPDocument.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/RefPtr.h"
#include "resource/documents/DocumentElements.h"
#include "resource/manager/IGPResourceImpl.h"
#include "resource/support/TestFileSystem.h"

namespace {

// A read-only stream over bytes that records how deep the stack stands at each read, so
// that a reading which nests a call per piece shows.
class DepthRecordingStream final : public CLQObjectImpl<ICOByteStream>
{
public:
    explicit DepthRecordingStream(std::string bytes) : m_bytes(std::move(bytes)) {}

    void AddRef() override { m_count.AddRef(); }
    int Release() override
    {
        // The count is kept in a local, because m_count is gone once the object has deleted
        // itself.
        const int remaining = m_count.Release();
        if (remaining == 0)
            delete this;
        return remaining;
    }
    bool IsOpen() override { return true; }
    const char* GetFileName() override { return ""; }
    const char* GetExtension() override { return ""; }
    const char* GetPath() override { return ""; }
    int64_t GetSize() override { return static_cast<int64_t>(m_bytes.size()); }
    int64_t Tell() override { return m_position; }
    void GetTimes(CODateTime*, CODateTime*, CODateTime*) override {}
    void SetTimes(const CODateTime*, const CODateTime*, const CODateTime*) override {}
    int64_t GetWriteSeconds() override { return 0; }
    uint32_t Read(void* buffer, uint32_t itemSize, uint32_t itemCount) override
    {
        // The address of a local shows where the stack stands during this call; volatile keeps the
        // variable in memory.
        volatile char marker = 0;
        const auto depth = reinterpret_cast<uintptr_t>(&marker);
        // Where the stack grows downwards, as on the usual platforms, a lower address means a
        // deeper call. Zero stands for no read so far, so the first read sets both marks.
        m_deepest = m_deepest == 0 ? depth : std::min(m_deepest, depth);
        m_shallowest = std::max(m_shallowest, depth);
        // Only items of one byte are served, so the item count returned equals the byte count.
        if (itemSize != 1)
            return 0;
        // Cut to what is left, so a read at the end returns 0. The subtraction can't wrap, because
        // m_position stays between 0 and the size.
        const size_t count = std::min<size_t>(itemCount, m_bytes.size() - static_cast<size_t>(m_position));
        std::memcpy(buffer, m_bytes.data() + m_position, count);
        m_position += static_cast<int64_t>(count);
        ++m_reads;
        return static_cast<uint32_t>(count);
    }
    uint32_t Write(const void*, uint32_t, uint32_t) override { return 0; }
    void Flush() override {}
    void Seek(int64_t offset) override
    {
        // Clamping keeps the position within the range that Read relies on, also for SeekRelative,
        // which comes through here.
        m_position = std::clamp<int64_t>(offset, 0, static_cast<int64_t>(m_bytes.size()));
    }
    void SeekEnd() override { m_position = GetSize(); }
    void SeekRelative(int64_t offset) override { Seek(m_position + offset); }
    IQXVObjectIterator* CreateIterator() override { return nullptr; }
    bool IsFolder() override { return false; }
    bool Open(const char*) override { return true; }
    ICOByteStream* CreateChild(const char*, COChildKind) override { return nullptr; }
    void Close(const char*, COCloseAction) override {}

    // How far apart the deepest and the shallowest reads stood.
    uintptr_t GetDepthSpread() const { return m_shallowest - m_deepest; }
    int GetReadCount() const { return m_reads; }

private:
    // Private, so the stream can't be placed on the stack or deleted from outside; it ends through
    // Release.
    ~DepthRecordingStream() = default;

    // Starts at 1 for the creator, who takes that reference over with Adopt.
    CLQRefCount m_count{1};
    std::string m_bytes;
    int64_t m_position = 0;
    uintptr_t m_deepest = 0;
    uintptr_t m_shallowest = 0;
    int m_reads = 0;
};

// A QRtf text of count elements, about 20 bytes each: text runs and font sizes by turns.
std::string LargeQRtfText(int count)
{
    std::string text = "qxv:rtf";
    // A text run takes 35 bytes and a font size 5 or 6, so a pair needs at most 41. 21 bytes per
    // element, with 16 for the prefix, avoid growing the string on the way.
    text.reserve(static_cast<size_t>(count) * 21 + 16);
    char element[48];
    for (int index = 0; index < count; ++index) {
        if (index % 2 == 0)
            std::snprintf(element, sizeof element, "t\"run %08d of the text, \\\"q\\\"\" ", index);
        else
            std::snprintf(element, sizeof element, "fs%d\r\n", index % 72);
        text += element;
    }
    return text;
}

TEST(DocumentLoadingTest, ALargeTextReadsInPiecesWithoutGrowingTheStack)
{
    constexpr int kCount = 1000000;
    const std::string text = LargeQRtfText(kCount);
    // Makes sure the input is large enough for the limits below to mean something.
    ASSERT_GE(text.size(), 20000000u);
    RefPtr<DepthRecordingStream> stream = RefPtr<DepthRecordingStream>::Adopt(new DepthRecordingStream(text));
    RefPtr<CLQDocumentInstance> registry = RefPtr<CLQDocumentInstance>::Adopt(new CLQDocumentInstance());
    RefPtr<IGPDocument> document =
        RefPtr<IGPDocument>::Adopt(static_cast<IGPDocument*>(registry->LoadStream(stream.Get())));
    ASSERT_TRUE(document);
    EXPECT_GT(stream->GetReadCount(), 1000) << "read in pieces";
    // With more than 1000 reads, a nested call per piece would pass 64 KiB at as little as 66
    // bytes of stack each.
    EXPECT_LT(stream->GetDepthSpread(), 64u * 1024) << "the stack grows with the pieces";
    int count = 0;
    const tagGPDocElement* last = nullptr;
    const tagGPDocElement* first = nullptr;
    for (document->MoveFirst(); !document->IsEnd(); document->MoveNext()) {
        last = document->GetCurrent();
        if (first == nullptr)
            first = last;
        ++count;
    }
    EXPECT_EQ(count, kCount);
    // first and last are set in the same pass, so this check also covers the uses of last below.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_type, kGPDocText);
    // The backslashes written before the inner quotes are gone: they belong to the text format,
    // not to the content.
    EXPECT_STREQ(reinterpret_cast<const char*>(first->m_value), "run 00000000 of the text, \"q\"");
    EXPECT_EQ(last->m_type, kGPDocFontSize);
    // The last index is 999999, which is odd and so a font size, and 999999 % 72 is 63. Nothing
    // follows this element but its line end, so the loader has to complete it when the input
    // stops.
    EXPECT_EQ(last->m_value, static_cast<uintptr_t>((kCount - 1) % 72)) << "the last element is appended";
}

// Gives each test its own file system and its own manager rooted at C:/app/, both wired through
// the platform object that the tests share.
class DocumentManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The shared platform gets its file system before the manager is handed the platform.
        SharedResourcePlatform().files = &files;
        manager->SetPlatform(&SharedResourcePlatform(), nullptr);
        manager->SetRootFolder("C:/app/", nullptr);
    }
    // files ends with the fixture while the shared platform lives on, so the pointer is cleared to
    // keep it from dangling.
    void TearDown() override { SharedResourcePlatform().files = nullptr; }

    TestFileSystem files;
    RefPtr<IGPResourceImpl> manager = RefPtr<IGPResourceImpl>::Adopt(new IGPResourceImpl());
};

TEST_F(DocumentManagerTest, LoadsAnswerDocuments)
{
    const std::string qrtf = "qxv:rtf fb 1 t\"hi\"";
    const std::vector<DocumentItem> expected = {NumberItem(kGPDocBold, 1), TextItem(kGPDocText, "hi")};
    // The loads below name only the file; the manager has to find it under Resource/Documents in
    // the root folder.
    files.WriteFile("C:/app/Resource/Documents/note.qrtf", qrtf);
    files.WriteFile("C:/app/Resource/Documents/paper.pdf", "%PDF-1.4\r\nx\r\nstartxref\r\n1234\r\n%%EOF\r\n");

    // Through the interface other libraries hold: the answers are documents as they stand.
    IGPResource* resource = manager.Get();
    // The load answers a raw pointer that carries a reference, and Adopt takes it over without
    // adding one.
    RefPtr<IGPDocument> fromFile = RefPtr<IGPDocument>::Adopt(resource->LoadDocument("note.qrtf"));
    EXPECT_EQ(ItemsOf(fromFile.Get()), expected);
    RefPtr<IGPDocument> fromMemory = RefPtr<IGPDocument>::Adopt(
        resource->LoadDocumentFromMemory(qrtf.data(), static_cast<int32_t>(qrtf.size())));
    EXPECT_EQ(ItemsOf(fromMemory.Get()), expected);
    RefPtr<IGPDocument> fromBase64 =
        RefPtr<IGPDocument>::Adopt(resource->LoadDocumentFromBase64("cXh2OnJ0ZiBmYiAxIHQiaGki"));
    EXPECT_EQ(ItemsOf(fromBase64.Get()), expected);
    EXPECT_NE(fromFile.Get(), fromMemory.Get()) << "every load makes its own document";

    // The file exists, unlike the one asked for next, so here it is the content that leads to
    // null.
    EXPECT_EQ(resource->LoadDocument("paper.pdf"), nullptr) << "a PDF loads as no document";
    EXPECT_EQ(resource->LoadDocument("missing.qrtf"), nullptr);
    // Text without the "qxv:rtf" prefix finds no reader, and the load from memory answers null as
    // the file loads do.
    EXPECT_EQ(resource->LoadDocumentFromMemory("plain text", 10), nullptr);
}

} // namespace
