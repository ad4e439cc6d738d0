/*
 * Accepts a head by its first line: in "%PDF-1.4\r\n" the CR at 8 supplies the line and the LF at
 * 9 ends the scan.
 */
#include "resource/documents/pdf/CPdfObjHeader.h"

bool CPdfObjHeader::Scan(const uint8_t* bytes, int32_t length, int32_t cursor)
{
    m_firstLine.clear();
    m_haveLine = false;
    // Zero also means that no LF was seen.
    m_lineFeed = 0;
    return CPdfObject::Scan(bytes, length, cursor) && m_haveLine && m_firstLine.starts_with("%PDF") &&
           m_lineFeed > 0;
}

CPdfObject::Step CPdfObjHeader::OnCarriageReturn(const uint8_t* line, int32_t length)
{
    if (!m_haveLine) {
        m_haveLine = true;
        m_firstLine.assign(reinterpret_cast<const char*>(line), static_cast<size_t>(length));
    }
    return Step::Continue;
}

CPdfObject::Step CPdfObjHeader::OnLineFeed(const uint8_t*, int32_t, int32_t position)
{
    m_lineFeed = position;
    return Step::Stop;
}
