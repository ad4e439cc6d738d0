#pragma once

#include "CO/ICOByteStream.h"
#include "GP/IGPDocumentSaver.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"

// The saver of a document type without a writer of its own: it writes nothing. Holds a
// reference to its output stream for its whole life. Count 1, owned by the creator.
class IGPDocumentSaverImpl : public CLQRefCountImpl<IGPDocumentSaverImpl, CLQObjectImpl<IGPDocumentSaver>>
{
public:
    // output: borrowed; the saver takes a reference (null: none).
    explicit IGPDocumentSaverImpl(ICOByteStream* output);
    IGPDocumentSaverImpl(const IGPDocumentSaverImpl&) = delete;
    IGPDocumentSaverImpl& operator=(const IGPDocumentSaverImpl&) = delete;

    // The base writes nothing.
    void Begin() override {}
    void WriteAttribute(const tagGPDocAttribute*) override {}
    void Flush() override {}
    void Close() override {}

protected:
    // Releases the stream.
    virtual ~IGPDocumentSaverImpl();

    ICOByteStream* GetOutput() const { return m_output.Get(); }

private:
    friend CLQRefCountImpl;

    CLQRefCount m_count{1};
    RefPtr<ICOByteStream> m_output;
};
