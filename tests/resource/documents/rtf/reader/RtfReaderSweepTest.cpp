#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/support/TestMemoryStream.h"
#include "resource/documents/DocumentElements.h"
#include "resource/support/ResourceTestData.h"
#include "resource/support/RtfSamples.h"
#include "resource/support/TestFileSystem.h"
#include "support/FuzzMemoryFiles.h"
#include "support/InputSweep.h"

namespace {

// The data files go to memory; the registry is made once for the whole sweep.
FuzzMemoryFileSystem g_rtfSweepFiles;

int ReadSweptRtf(const uint8_t* data, size_t size)
{
    static RefPtr<CLQDocumentInstance> registry =
        RefPtr<CLQDocumentInstance>::Adopt(new CLQDocumentInstance());
    g_rtfSweepFiles.Clear();
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(
        std::string(reinterpret_cast<const char*>(data), size), "rb", "C:/app/swept.rtf");
    RefPtr<IGPDocument> document =
        RefPtr<IGPDocument>::Adopt(static_cast<IGPDocument*>(registry->LoadStream(stream.Get())));
    const size_t elements = ItemsOf(document.Get()).size();
    EXPECT_LE(elements, size);
    EXPECT_LE(g_rtfSweepFiles.GetBytesWritten(), static_cast<int64_t>(size))
        << "files beyond the bytes carried";
    return 0;
}

std::vector<uint8_t> RtfSweepBytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Every truncation and three changes of every byte: a document or none, no crash, no read
// past the bytes, no data files larger than the document (the sanitizers check the rest).
TEST(RtfReaderSweepTest, TruncatedAndChangedDocuments)
{
    SharedResourcePlatform().files = &g_rtfSweepFiles;
    const struct
    {
        const char* name;
        std::string bytes;
    } samples[] = {
        {"tables", RtfSampleOfTables()},
        {"data", RtfSampleOfData()},
        {"pandoc", std::string(k_pandoc_plain)},
    };
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.name);
        SweepInput(ReadSweptRtf, RtfSweepBytes(sample.bytes));
    }
    SharedResourcePlatform().files = nullptr;
}

} // namespace
