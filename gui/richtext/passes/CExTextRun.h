#pragma once

#include <cstdint>

class CGPFont;
class IGPSurface;

// The draw pass's output gatherer: consecutive characters go out in one text output of up
// to kMaxPieces pieces. The text drawer makes it and hands it to the draw pass.
class CExTextRun
{
public:
    static constexpr int32_t kBufferSize = 4096;
    // Pieces of at most four bytes: 1023 of them and the terminator fit the buffer.
    static constexpr int32_t kMaxPieces = 1023;
    static constexpr int32_t kMaxPieceBytes = 4;

    // An empty run, disabled.
    void BeginRun();
    // Appends the text (up to four bytes) as one piece; the first piece gives the run its
    // start; a full run goes out at once.
    void AddToRun(IGPSurface* surface, int32_t x, int32_t y, const char* text, const CGPFont* font);
    // The same for a piece whose length (0 to 4 bytes before its first 0) the caller knows.
    void AddPiece(IGPSurface* surface, int32_t x, int32_t y, const char* bytes, int32_t length,
                  const CGPFont* font);
    // Outputs what was gathered, if anything, and empties the run.
    void FlushRun(IGPSurface* surface, const CGPFont* font);
    // Whether a glyph drawn at (x, y) goes on where the gathered text ends, so that one
    // text output places it where the layout did; an empty run takes any glyph.
    bool Continues(int32_t x, int32_t y) const { return m_count == 0 || (x == m_nextX && y == m_y); }
    // Where the gathered text ends: the last glyph's x and advance.
    void SetNextX(int32_t x) { m_nextX = x; }
    // Modes 5, 6, 8 and 9 take the flag; every other mode enables the run.
    void EnableRun(int32_t mode, bool flag);

    bool IsEnabled() const { return m_enabled != 0; }
    int32_t GetCount() const { return m_count; }
    const char* GetText() const { return m_buffer; }

private:
    void Empty();
    // Stores a piece of two to four bytes (the longer pieces are cut to four).
    void AddLongerPiece(IGPSurface* surface, int32_t x, int32_t y, const char* text, const CGPFont* font);
    // Stores a piece of length bytes, 1 to 4.
    void StorePiece(IGPSurface* surface, int32_t x, int32_t y, const char* bytes, int32_t length,
                    const CGPFont* font);

    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_nextX = 0;
    int32_t m_count = 0;
    uint8_t m_start = 1;
    uint8_t m_enabled = 0;
    int32_t m_length = 0; // bytes in the buffer before the terminator
    char m_buffer[kBufferSize] = {};
};
