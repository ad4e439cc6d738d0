/*
 * Runs the QRTF, RTF and PDF readers over arbitrary bytes, each alone in a fresh registry, and
 * aborts when the result breaks a bound drawn from the input's size. The QRTF and RTF entries walk
 * any document they get, while the PDF entry demands that there be none. The robots and the memory
 * platform are statics that outlive one input, so the RTF entry clears the platform's files around
 * each load.
 */
#include "support/DocumentFuzzEntries.h"

#include <cstring>
#include <memory>

#include "GP/IGPDocument.h"
#include "PA/IPADocumentFactory.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/support/TestMemoryStream.h"
#include "parsing/interpret/CLQInterpretRobotRef.h"
#include "resource/documents/pdf/CLQDocPDF.h"
#include "resource/documents/qrtf/CLQDocQRTF.h"
#include "resource/documents/qrtf/CQRtfRobot.h"
#include "resource/documents/rtf/reader/CLQDocRTF.h"
#include "resource/documents/rtf/reader/CRtfRobot.h"
#include "resource/registries/CLQLoadingRegistry.h"
#include "support/FuzzCheck.h"
#include "support/FuzzMemoryFiles.h"

namespace {

using DocumentRegistry = CLQLoadingRegistry<IPADocumentFactory, IGPDocument>;

// Loads the bytes through a registry holding the reader alone (its one reference is the
// registry's) and walks the document; answers the element count.
int LoadThroughDocumentReader(const char* target, const uint8_t* data, size_t size, CLQDocBase* reader)
{
    RefPtr<DocumentRegistry> registry = MakeRef<DocumentRegistry>();
    registry->AddParser(reader, nullptr);
    // The reader arrives with the reference from its creation, which is dropped only after the
    // registry has the reader; releasing it earlier would destroy it.
    reader->Release();
    // Null data is replaced by the address of an empty string, so the loader is handed a real
    // pointer.
    RefPtr<IGPDocument> document = RefPtr<IGPDocument>::Adopt(static_cast<IGPDocument*>(registry->LoadMemory(
        data != nullptr ? data : reinterpret_cast<const uint8_t*>(""), static_cast<int64_t>(size))));
    if (!document)
        return 0;
    int count = 0;
    for (document->MoveFirst(); !document->IsEnd(); document->MoveNext()) {
        const tagGPDocElement* element = document->GetCurrent();
        // Only for these two types is m_value read as a pointer to text. It is checked for zero
        // before strlen follows it.
        if (element->m_type == kGPDocText || element->m_type == kGPDocFontFace) {
            FuzzCheck(element->m_value != 0, target, "a text element without its text");
            // The bound is strict: an input of 10 bytes allows a text of at most 9.
            FuzzCheck(std::strlen(reinterpret_cast<const char*>(element->m_value)) < size, target,
                      "a text longer than the input");
        }
        ++count;
    }
    // The division rounds down, so 9 bytes allow at most 4 elements.
    FuzzCheck(static_cast<size_t>(count) <= size / 2, target, "more elements than the input could hold");
    return 0;
}

CLQInterpretRobotRef* SharedRtfRobot()
{
    // Built on the first call and kept for later inputs. The static holds the reference, so
    // callers borrow the pointer and must not release it.
    static RefPtr<CLQInterpretRobotRef> robot =
        RefPtr<CLQInterpretRobotRef>::Adopt(new CLQInterpretRobotRef(std::make_unique<CRtfRobot>()));
    return robot.Get();
}

// The platform whose file system keeps the RTF reader's data files in memory.
FuzzMemoryPlatform& SharedFuzzMemoryPlatform()
{
    static FuzzMemoryPlatform platform;
    // Runs on every call, not just the first, so the memory platform is put back if another was
    // set in between.
    SetPlatform(&platform);
    return platform;
}

CLQInterpretRobotRef* SharedQRtfRobot()
{
    static RefPtr<CLQInterpretRobotRef> robot =
        RefPtr<CLQInterpretRobotRef>::Adopt(new CLQInterpretRobotRef(std::make_unique<CQRtfRobot>()));
    return robot.Get();
}

} // namespace

int FuzzDocumentQRtf(const uint8_t* data, size_t size)
{
    return LoadThroughDocumentReader("document_qrtf", data, size, new CLQDocQRTF(SharedQRtfRobot()));
}

int FuzzDocumentRtf(const uint8_t* data, size_t size)
{
    // The platform must be in place before the load, since the reader writes its data files during
    // it.
    FuzzMemoryPlatform& platform = SharedFuzzMemoryPlatform();
    // Files left from an earlier input would count against this one's size in the check below.
    platform.files.Clear();
    RefPtr<DocumentRegistry> registry = MakeRef<DocumentRegistry>();
    CLQDocRTF* reader = new CLQDocRTF(SharedRtfRobot());
    registry->AddParser(reader, nullptr);
    reader->Release();
    // A stream with a path, so that the data files go beside it (into memory).
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(
        std::string(
            reinterpret_cast<const char*>(data != nullptr ? data : reinterpret_cast<const uint8_t*>("")),
            size),
        "rb", "C:/fuzz/input.rtf");
    RefPtr<IGPDocument> document =
        RefPtr<IGPDocument>::Adopt(static_cast<IGPDocument*>(registry->LoadStream(stream.Get())));
    // Declared outside the branch, so a load that gives no document passes the bounds with a count
    // of 0.
    int count = 0;
    if (document) {
        for (document->MoveFirst(); !document->IsEnd(); document->MoveNext()) {
            const tagGPDocElement* element = document->GetCurrent();
            if (element->m_type == kGPDocFontFace)
                FuzzCheck(element->m_value != 0, "document_rtf", "a font face without its text");
            ++count;
        }
    }
    // Each element takes at least one byte of the input; a text run converted to UTF-8 may be
    // longer than its bytes, so texts are not measured.
    FuzzCheck(static_cast<size_t>(count) <= size, "document_rtf", "more elements than the input could hold");
    // The total is of the bytes now held: a file opened again for writing starts empty and counts
    // only what came after.
    FuzzCheck(platform.files.GetBytesWritten() <= static_cast<int64_t>(size), "document_rtf",
              "data files larger than the input");
    platform.files.Clear();
    return 0;
}

int FuzzDocumentPdf(const uint8_t* data, size_t size)
{
    RefPtr<DocumentRegistry> registry = MakeRef<DocumentRegistry>();
    // Here a RefPtr keeps the reader's first reference until the function returns, so there is no
    // Release call as in the RTF entry.
    RefPtr<CLQDocPDF> reader = RefPtr<CLQDocPDF>::Adopt(new CLQDocPDF());
    registry->AddParser(reader.Get(), nullptr);
    IQXVObject* loaded = registry->LoadMemory(data != nullptr ? data : reinterpret_cast<const uint8_t*>(""),
                                              static_cast<int64_t>(size));
    // Any object at all stops the run, so loaded is null afterwards and needs no release.
    FuzzCheck(loaded == nullptr, "document_pdf", "a PDF gave a document");
    return 0;
}
