#pragma once

#include <cstdint>

#include "resource/audio/riff/CPAObjectBox.h"
#include "resource/audio/riff/IPAObject.h"

// Reads a RIFF chunk stream handed over piece by piece: collects each 8-byte header, has
// the factory make the chunk's object, lets it consume its content and tells the notifier
// of every finished chunk. Chunks nest under the root container; all are owned by it.
class CPAObjectReader final
{
public:
    enum class State : uint8_t
    {
        Header,
        Inside,
        Error,
        Stopped,
    };

    // The factory and notifier are borrowed and must outlive the reader.
    CPAObjectReader(IPAObjectFactory* factory, IPAObjectNotifier* notifier);
    CPAObjectReader(const CPAObjectReader&) = delete;
    CPAObjectReader& operator=(const CPAObjectReader&) = delete;

    // Takes the next piece (borrowed for the call); skip gets the bytes to pass over before
    // the next piece. False once the reader is in error or stopped.
    bool Feed(const uint8_t* bytes, uint32_t length, uint64_t& skip);

    State GetState() const { return m_state; }
    uint64_t GetTotal() const { return m_cursor.total; }
    const CPAObjectBox& GetRoot() const { return m_root; }

private:
    void TakeHeaderByte(uint8_t byte);
    void StartChunk();
    void ConsumeContent(const uint8_t* bytes, uint32_t length);

    IPAObjectFactory* m_factory;   // borrowed
    IPAObjectNotifier* m_notifier; // borrowed
    State m_state = State::Header;
    uint8_t m_header[8] = {};
    uint32_t m_headerCount = 0;
    PAObjectCursor m_cursor;
    CPAObjectBox m_root;
    IPAObject* m_current = nullptr; // borrowed: within m_root's tree, or m_root itself
};
