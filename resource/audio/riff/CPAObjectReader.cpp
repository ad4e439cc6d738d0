#include "resource/audio/riff/CPAObjectReader.h"

CPAObjectReader::CPAObjectReader(IPAObjectFactory* factory, IPAObjectNotifier* notifier)
    : m_factory(factory), m_notifier(notifier), m_current(&m_root)
{
}

bool CPAObjectReader::Feed(const uint8_t* bytes, uint32_t length, uint64_t& skip)
{
    m_cursor.position = 0;
    m_cursor.chunkComplete = false;
    m_cursor.skip = 0;
    while (bytes != nullptr && m_cursor.position < length) {
        if (m_state == State::Header) {
            uint8_t byte = bytes[m_cursor.position++];
            ++m_cursor.total;
            TakeHeaderByte(byte);
        } else if (m_state == State::Inside) {
            ConsumeContent(bytes, length);
        } else {
            break;
        }
    }
    skip = m_cursor.skip;
    return m_state != State::Error && m_state != State::Stopped;
}

// A refused byte (a pad byte after a chunk of odd size, say) is passed over.
void CPAObjectReader::TakeHeaderByte(uint8_t byte)
{
    if (!m_factory->AcceptsHeaderByte(m_headerCount, byte))
        return;
    m_header[m_headerCount++] = byte;
    if (m_headerCount == 8)
        StartChunk();
}

void CPAObjectReader::StartChunk()
{
    m_headerCount = 0;
    IPAObject* object = m_factory->Create(m_header);
    if (object == nullptr) {
        m_state = State::Error;
        return;
    }
    m_cursor.chunkComplete = false;
    // Nothing lifts the current object above the root; should it be gone, the root keeps
    // the chunk so that it is still freed.
    IPAObject* container = m_current != nullptr ? m_current : &m_root;
    container->AddChild(object);
    m_current = object;
    m_state = State::Inside;
}

void CPAObjectReader::ConsumeContent(const uint8_t* bytes, uint32_t length)
{
    uint32_t before = m_cursor.position;
    if (!m_current->Consume(bytes, length, m_cursor)) {
        m_state = State::Error;
        return;
    }
    if (!m_cursor.chunkComplete) {
        // An object that takes nothing from a non-empty piece would hold the loop.
        if (m_cursor.position == before)
            m_state = State::Error;
        return;
    }
    m_cursor.chunkComplete = false;
    m_state = State::Header;
    IPAObject* finished = m_current;
    if (!m_notifier->OnChunk(finished))
        m_state = State::Stopped;
    finished->Finish(m_current);
}
