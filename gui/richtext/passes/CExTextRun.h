#pragma once

#include <cstdint>
#include <cstring>

class CGPFont;
class IGPSurface;

// The draw pass's output gatherer: consecutive characters of one font on one baseline go
// out in one text output of up to kMaxPieces pieces. Each piece keeps the pen position the
// layout gave it, and a run of more than one piece goes out with those positions as its
// advances (IGPSurface::OutputTextRun), so that blanks widened by their gap or by a
// justified row join the run with every glyph where it was laid out. The text drawer
// makes it and hands it to the draw pass.
class CExTextRun
{
public:
    static constexpr int32_t kBufferSize = 4096;
    // Pieces of at most four bytes: 1023 of them and the terminator fit the buffer.
    static constexpr int32_t kMaxPieces = 1023;
    static constexpr int32_t kMaxPieceBytes = 4;

    // An empty run, disabled.
    void BeginRun();
    // Appends the text (up to four bytes) as one piece at pen position x; the first piece
    // gives the run its start; a full run goes out at once.
    void AddToRun(IGPSurface* surface, int32_t x, int32_t y, const char* text, const CGPFont* font);
    // The same for a piece whose length (0 to 4 bytes before its first 0) the caller knows.
    void AddPiece(IGPSurface* surface, int32_t x, int32_t y, const char* bytes, int32_t length,
                  const CGPFont* font);
    // The glyph path's append: a piece of length bytes (1 to 4) read as four whole bytes,
    // when it starts where the gathered text ends and does not fill the run; false, with
    // nothing changed, otherwise (the caller decides with Continues and adds it with
    // AddPiece). Inline: every character of a drawing comes here.
    bool Append(int32_t x, int32_t y, const char* fourBytes, int32_t length, int32_t nextX)
    {
        if ((m_count != 0 && (x != m_nextX || y != m_y)) || m_count + 1 >= kMaxPieces || length <= 0 ||
            length > kMaxPieceBytes)
            return false;
        if (m_count == 0) {
            m_x = x;
            m_y = y;
        }
        std::memcpy(m_buffer + m_length, fourBytes, kMaxPieceBytes);
        m_length += length;
        m_pens[m_count++] = x;
        m_nextX = nextX;
        return true;
    }
    // Append for a loop over the glyphs that continue a run on its baseline: the run's
    // state stays in the appender's locals while the loop appends, and goes back into the
    // run when the appender closes (or is destroyed). Nothing else may touch the run while
    // an appender is open.
    class Continuation
    {
    public:
        // The run holds at least one piece, on the baseline the glyphs are drawn on.
        explicit Continuation(CExTextRun& run)
            : m_run(run), m_text(run.m_buffer + run.m_length), m_pen(run.m_pens + run.m_count),
              m_nextX(run.m_nextX)
        {
        }
        Continuation(const Continuation&) = delete;
        Continuation& operator=(const Continuation&) = delete;
        ~Continuation() { Close(); }
        // Append on the run's baseline: false, with nothing changed, for a piece that does not
        // start where the gathered text ends, a full run or a length outside 1 to 4.
        bool Append(int32_t x, const char* fourBytes, int32_t length, int32_t nextX)
        {
            if (x != m_nextX || m_pen + 1 >= m_run.m_pens + kMaxPieces ||
                static_cast<uint32_t>(length - 1) >= static_cast<uint32_t>(kMaxPieceBytes))
                return false;
            std::memcpy(m_text, fourBytes, kMaxPieceBytes);
            m_text += length;
            *m_pen++ = x;
            m_nextX = nextX;
            return true;
        }
        // The pieces appended so far.
        int32_t GetCount() const { return static_cast<int32_t>(m_pen - m_run.m_pens); }
        void Close()
        {
            m_run.m_length = static_cast<int32_t>(m_text - m_run.m_buffer);
            m_run.m_count = GetCount();
            m_run.m_nextX = m_nextX;
        }

    private:
        CExTextRun& m_run;
        char* m_text;
        int32_t* m_pen;
        int32_t m_nextX;
    };
    // The baseline of the gathered text.
    int32_t GetY() const { return m_y; }

    // Outputs what was gathered, if anything, and empties the run.
    void FlushRun(IGPSurface* surface, const CGPFont* font);
    // Whether a glyph drawn at (x, y) can join the run: on its baseline and not left of
    // its last piece; an empty run takes any glyph.
    bool Continues(int32_t x, int32_t y) const
    {
        return m_count == 0 || (y == m_y && x >= m_pens[m_count - 1]);
    }
    // Where the gathered text ends: the last glyph's x and advance.
    void SetNextX(int32_t x) { m_nextX = x; }
    int32_t GetNextX() const { return m_nextX; }
    // Modes 5, 6, 8 and 9 take the flag; every other mode enables the run.
    void EnableRun(int32_t mode, bool flag);

    bool IsEnabled() const { return m_enabled != 0; }
    // A run whose font draws plain glyphs: the normal show style, no equal-width cells, no
    // turn, no password mask. The font and the mask change only after a flush, so the mark
    // holds until the run is emptied (see note [plain runs] in WordDrawing.cpp).
    void MarkPlain() { m_plain = 1; }
    bool IsPlain() const { return m_plain != 0; }
    int32_t GetCount() const { return m_count; }
    // The gathered text, terminated.
    const char* GetText()
    {
        m_buffer[m_length] = '\0';
        return m_buffer;
    }

private:
    void Empty();
    // Notes the piece's pen position, starting the run with the first.
    void NotePen(int32_t x, int32_t y);
    // Stores a piece of two to four bytes (the longer pieces are cut to four).
    void AddLongerPiece(IGPSurface* surface, int32_t x, int32_t y, const char* text, const CGPFont* font);
    // Stores a piece of length bytes, 1 to 4.
    void StorePiece(IGPSurface* surface, int32_t x, int32_t y, const char* bytes, int32_t length,
                    const CGPFont* font);

    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_nextX = 0;
    int32_t m_count = 0;
    uint8_t m_enabled = 0;
    uint8_t m_plain = 0;
    int32_t m_length = 0; // bytes in the buffer; the terminator is written when the text is read
    // Four spare bytes: Append copies whole four-byte pieces after the last one.
    char m_buffer[kBufferSize + kMaxPieceBytes] = {};
    // The pen position of each piece; turned into advances when the run goes out.
    int32_t m_pens[kMaxPieces] = {};
};
