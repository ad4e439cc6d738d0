#include "gui/richtext/passes/CExTextRun.h"

#include <algorithm>

#include "GP/IGPSurface.h"

void CExTextRun::BeginRun()
{
    Empty();
    m_enabled = 0;
}

void CExTextRun::Empty()
{
    m_count = 0;
    m_length = 0;
    m_plain = 0;
}

void CExTextRun::NotePen(int32_t x, int32_t y)
{
    if (m_count == 0) {
        m_x = x;
        m_y = y;
        m_nextX = x;
    }
    m_pens[m_count] = x;
    m_nextX = std::max(m_nextX, x);
}

void CExTextRun::AddToRun(IGPSurface* surface, int32_t x, int32_t y, const char* text, const CGPFont* font)
{
    if (text == nullptr || text[0] == '\0')
        return;
    // Nearly every piece is one byte: stored without measuring it. 1023 pieces of up to
    // four bytes fit the buffer, so the one-byte piece needs no check.
    if (text[1] == '\0') {
        NotePen(x, y);
        m_buffer[m_length++] = text[0];
    } else {
        AddLongerPiece(surface, x, y, text, font);
    }
    if (++m_count >= kMaxPieces)
        FlushRun(surface, font);
}

void CExTextRun::AddLongerPiece(IGPSurface* surface, int32_t x, int32_t y, const char* text,
                                const CGPFont* font)
{
    // A piece is a character of one to four bytes: a short loop, not a library call.
    int32_t length = 1;
    while (length < kMaxPieceBytes && text[length] != '\0')
        ++length;
    StorePiece(surface, x, y, text, length, font);
}

void CExTextRun::AddPiece(IGPSurface* surface, int32_t x, int32_t y, const char* bytes, int32_t length,
                          const CGPFont* font)
{
    if (length <= 0)
        return;
    StorePiece(surface, x, y, bytes, length, font);
    if (++m_count >= kMaxPieces)
        FlushRun(surface, font);
}

void CExTextRun::StorePiece(IGPSurface* surface, int32_t x, int32_t y, const char* bytes, int32_t length,
                            const CGPFont* font)
{
    // Pieces are at most four bytes, so this holds for 1023 pieces; it keeps the buffer safe
    // should a caller ever pass longer ones.
    if (m_length + length >= kBufferSize)
        FlushRun(surface, font);
    NotePen(x, y);
    std::memcpy(m_buffer + m_length, bytes, static_cast<size_t>(std::min(length, kBufferSize - 1)));
    m_length += std::min(length, kBufferSize - 1);
}

void CExTextRun::FlushRun(IGPSurface* surface, const CGPFont* font)
{
    if (m_count <= 0)
        return;
    if (surface != nullptr) {
        m_buffer[m_length] = '\0';
        if (m_count == 1) {
            // One glyph has no advance to place.
            surface->OutputText(m_x, m_y, m_buffer, font);
        } else {
            // The pen positions become the distances between them, the last one's up to
            // where the gathered text ends.
            for (int32_t i = 0; i + 1 < m_count; ++i)
                m_pens[i] = m_pens[i + 1] - m_pens[i];
            m_pens[m_count - 1] = std::max(0, m_nextX - m_pens[m_count - 1]);
            surface->OutputTextRun(m_x, m_y, m_buffer, m_pens, m_count, font);
        }
    }
    Empty();
}

void CExTextRun::EnableRun(int32_t mode, bool flag)
{
    const bool takesFlag = mode == 5 || mode == 6 || mode == 8 || mode == 9;
    m_enabled = !takesFlag || flag ? 1 : 0;
}
