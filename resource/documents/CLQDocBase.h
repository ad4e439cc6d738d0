#pragma once

#include <cstdint>
#include <memory>

#include "BD/IBDDataReceiver.h"
#include "PA/IPAParser.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"

class CFileDataProvider;
class IGPDocument;

// The frame every document reader shares. A registered reader is a prototype (no provider,
// no document): its Probe reads the first and the last kilobyte of the stream and asks
// CreateFromBuffer whether they are its format; a fresh reader answered keeps the provider
// over the stream, and Parse pulls the rest of the stream in pieces of at most 16 KiB into
// Receive. See note [pulling] in the .cpp. Made with one reference for its creator. One
// thread at a time.
class CLQDocBase : public CLQRefCountImpl<CLQDocBase, CLQObjectImpl<IPAParser>>, public IBDDataReceiver
{
    friend CLQRefCountImpl<CLQDocBase, CLQObjectImpl<IPAParser>>;

public:
    // The most bytes of the head and of the tail a probe reads.
    static constexpr int32_t kProbeBytes = 1024;

    CLQDocBase();
    CLQDocBase(const CLQDocBase&) = delete;
    CLQDocBase& operator=(const CLQDocBase&) = delete;

    // The stream is borrowed; a reader recognised is handed out through *fresh (never
    // null) with one reference for the caller. Declining puts the stream back where it was.
    bool Probe(ICOByteStream* stream, IPAParser** fresh) override;
    // Documents are recognised by content only.
    bool AcceptName(ICOByteStream*, IPAParser**) override { return false; }
    bool IsUsable() override { return true; }
    // Pulls the stream to its end (or until the reader wants no more) and answers the
    // document with a reference for the caller; null for a prototype and for readers that
    // build none. The arguments are not used: the reader reads through its provider.
    IQXVObject* Parse(ICOByteStream* stream, uintptr_t value1, uintptr_t value2, uintptr_t value3) final;

    // One piece of the stream, counted; an empty piece is the end of the stream.
    void Receive(const uint8_t* bytes, int32_t length) final;

    // A new reader of the same class that has read the head, with one reference; null when
    // the bytes are not this reader's format (the base's answer) or memory ran out.
    virtual CLQDocBase* CreateFromBuffer(const uint8_t* head, int32_t headLength, const uint8_t* tail,
                                         int32_t tailLength);
    // Has the provider, when there is one, deliver the next piece to Receive (the empty end
    // piece at once when the head held the whole stream).
    void PullNext();
    // The document being built (borrowed); null for the base.
    virtual IGPDocument* GetDocument();

protected:
    virtual ~CLQDocBase();

    // One piece of the stream; empty at its end. The base does nothing.
    virtual void OnData(const uint8_t* bytes, int32_t length);
    // The reader needs no more of the stream: Parse stops pulling.
    void FinishPulling() { m_finished = true; }
    // The path of the stream being read (borrowed; a prototype answers the stream it probes
    // while in CreateFromBuffer); null for a prototype otherwise, "" for a stream without a path.
    const char* GetStreamPath() const;

private:
    CLQRefCount m_count{1};
    std::unique_ptr<CFileDataProvider> m_provider; // null for a prototype
    CFileDataProvider* m_probing = nullptr;        // the provider of the stream a prototype probes
    int64_t m_pieces = 0;                          // pieces received
    bool m_finished = false;
    bool m_headHeldAll = false; // nothing of the stream is left after the head
};
