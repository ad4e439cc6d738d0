#include "gui/richtext/passes/CExTextRun.h"

#include "GP/IGPSurface.h"

void CExTextRun::BeginRun()
{
    Empty();
    m_enabled = 0;
}

void CExTextRun::Empty()
{
    m_count = 0;
    m_start = 1;
    m_length = 0;
    m_buffer[0] = '\0';
}

void CExTextRun::AddToRun(IGPSurface* surface, int32_t x, int32_t y, const char* text, const CGPFont* font)
{
    if (text == nullptr || text[0] == '\0')
        return;
    if (m_start != 0) {
        m_x = x;
        m_y = y;
        m_start = 0;
    }
    // Nearly every piece is one byte: stored without measuring it. 1023 pieces of up to
    // four bytes and the terminator fit the buffer, so the one-byte piece needs no check.
    if (text[1] == '\0') {
        m_buffer[m_length] = text[0];
        m_buffer[++m_length] = '\0';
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
    if (m_start != 0) {
        m_x = x;
        m_y = y;
        m_start = 0;
    }
    // The buffer holds 1023 pieces of four bytes and the terminator (see AddToRun).
    if (length <= kMaxPieceBytes) {
        for (int32_t i = 0; i < length; ++i)
            m_buffer[m_length + i] = bytes[i];
        m_length += length;
        m_buffer[m_length] = '\0';
    } else {
        StorePiece(surface, x, y, bytes, length, font);
    }
    if (++m_count >= kMaxPieces)
        FlushRun(surface, font);
}

void CExTextRun::StorePiece(IGPSurface* surface, int32_t x, int32_t y, const char* bytes, int32_t length,
                            const CGPFont* font)
{
    // Pieces are at most four bytes, so this holds for 1023 pieces; it keeps the buffer safe
    // should a caller ever pass longer ones.
    if (m_length + length >= kBufferSize) {
        FlushRun(surface, font);
        m_x = x;
        m_y = y;
        m_start = 0;
    }
    for (int32_t i = 0; i < length; ++i)
        m_buffer[m_length + i] = bytes[i];
    m_length += length;
    m_buffer[m_length] = '\0';
}

void CExTextRun::FlushRun(IGPSurface* surface, const CGPFont* font)
{
    if (m_count <= 0)
        return;
    if (surface != nullptr)
        surface->OutputText(m_x, m_y, m_buffer, font);
    Empty();
}

void CExTextRun::EnableRun(int32_t mode, bool flag)
{
    const bool takesFlag = mode == 5 || mode == 6 || mode == 8 || mode == 9;
    m_enabled = !takesFlag || flag ? 1 : 0;
}
