/*
 * Feeds each pulled piece of a document to the scanner and ends the reading at the stream's end or
 * at the first failure. OnData passes pieces to Scan, and both finish through EndReading, which
 * stops the pulling as well as the scan.
 */
#include "resource/documents/CLQDocScanned.h"

#include <cstring>

#include "resource/documents/CLQDocument.h"

CLQDocScanned::CLQDocScanned(CLQInterpretRobotRef* robot)
    : CLQInterpretBase(robot != nullptr ? robot->GetRobot() : nullptr), m_robotRef(robot)
{
}

CLQDocScanned::~CLQDocScanned()
{
    ReleaseRobots(); // before the robot whose scanner and analysis they use
}

int32_t CLQDocScanned::FindTag(const uint8_t* head, int32_t headLength, const char* tag, int32_t tagLength,
                               bool (*skip)(uint8_t byte))
{
    if (head == nullptr || headLength < tagLength)
        return -1;
    int32_t at = 0;
    while (at < headLength && skip(head[at]))
        ++at;
    // At least one byte must follow the tag: for "<html", the head "  <HTML>" answers 2, but "
    // <HTML" answers -1.
    if (headLength - at <= tagLength)
        return -1;
    for (int32_t index = 0; index < tagLength; ++index) {
        uint8_t byte = head[at + index];
        if (byte >= 'A' && byte <= 'Z')
            byte = static_cast<uint8_t>(byte - 'A' + 'a');
        if (byte != static_cast<uint8_t>(tag[index]))
            return -1;
    }
    return at;
}

IGPDocument* CLQDocScanned::GetDocument()
{
    return m_document.Get();
}

void CLQDocScanned::OnData(const uint8_t* bytes, int32_t length)
{
    if (length == 0)
        EndReading();
    else
        Scan(bytes, length);
}

void CLQDocScanned::Scan(const uint8_t* bytes, int32_t length)
{
    if (m_failed || IsStopped())
        return;
    // The scanner reads a text up to its first NUL, and no rule takes a NUL.
    const void* nul = std::memchr(bytes, 0, static_cast<size_t>(length));
    const int32_t scanned =
        nul != nullptr ? static_cast<int32_t>(static_cast<const uint8_t*>(nul) - bytes) : length;
    if (scanned > 0 && !StartText(reinterpret_cast<const char*>(bytes), scanned))
        m_failed = true;
    // Set only after StartText, so the bytes ahead of the NUL are still scanned; "ab", NUL, "cd"
    // scans two.
    if (nul != nullptr)
        m_failed = true;
    if (m_failed || GetSyntaxError() != SyntaxError::None)
        EndReading();
}

void CLQDocScanned::EndReading()
{
    FinishPulling();
    (void)Stop(SyntaxEnd::Final);
}

void CLQDocScanned::OnError(const char*, int32_t, int32_t, int32_t, int32_t)
{
    // Only raises the flag; Scan tests it once StartText has returned and ends the reading there.
    m_failed = true;
}
