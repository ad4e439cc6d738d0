#pragma once

#include <string>

#include "GP/IGPDocument.h"
#include "PA/IPAParser.h"
#include "common/object/RefPtr.h"
#include "common/support/TestMemoryStream.h"
#include "resource/documents/rtf/reader/CLQDocRTF.h"
#include "resource/registries/CLQDocumentInstance.h"

// A reader that has read the whole text from a stream with a path, for the tests that look
// at its object model; null when the text was not recognised.
class RtfReading final
{
public:
    explicit RtfReading(const std::string& text, const std::string& path = "")
        : m_registry(RefPtr<CLQDocumentInstance>::Adopt(new CLQDocumentInstance())),
          m_stream(TestMemoryStream::Create(text, "r+b", path))
    {
        int fresh = 0;
        IPAParser* reader = m_registry->FindParser(m_stream.Get(), &fresh);
        if (reader == nullptr)
            return;
        m_reader = RefPtr<IPAParser>::Adopt(reader);
        m_document =
            RefPtr<IGPDocument>::Adopt(static_cast<IGPDocument*>(reader->Parse(m_stream.Get(), 0, 0, 0)));
    }

    CRtfFile* GetRoot() const
    {
        return m_reader ? static_cast<CLQDocRTF*>(m_reader.Get())->GetRoot() : nullptr;
    }
    IGPDocument* GetDocument() const { return m_document.Get(); }

private:
    RefPtr<CLQDocumentInstance> m_registry;
    RefPtr<TestMemoryStream> m_stream;
    RefPtr<IPAParser> m_reader;
    RefPtr<IGPDocument> m_document;
};
