#pragma once

#include <cstdint>

class CEtCalcInfo;
class CExParagraphFormat;
class CExTextElement;
class CExTexter;
class CGPFont;
class IGPSurface;

// The number gutter of a measure pass: the width of the widest number, and the element the
// next line number goes beside (the mark). See note [line numbering].
class CExLineNumbering
{
public:
    // The longest run of "8" measured for a number.
    static constexpr int32_t kMaxDigits = 63;

    // The gutter settings of the engine, borrowed; without them nothing is numbered.
    explicit CExLineNumbering(CExParagraphFormat* settings);

    // Back to the first row: number 1, no width, no mark.
    void Clear();
    // The width of count characters "8" in the font (0 for no count, at most kMaxDigits).
    static int32_t MeasureDigits(const CGPFont* font, IGPSurface* surface, int32_t count);
    // With an automatic gutter width, measures the number's digits when their count
    // changed and raises the widest width.
    void UpdateWidth(IGPSurface* surface, int32_t number, const CGPFont* font);
    // Whether the numbers go into the text, so that SeeElement has work to do.
    bool SeesElements() const;
    // After each visible element, for numbers that go into the text.
    void SeeElement(IGPSurface* surface, const CGPFont* font, bool fontChanged, CExTextElement* element);
    // A row ends (numbered when it ends at a line feed or every row is numbered).
    void EndRow(CExTexter* texter, IGPSurface* surface, CEtCalcInfo* pass);
    // The word-boundary scanner moves the mark with a word that goes to the next row.
    void MarkRowStart(CExTextElement* element);
    void TakeMark(CExTextElement** element, int16_t* width);
    void SetMark(CExTextElement* element);
    void ClearPending();
    void RestoreMark(CExTextElement* element, int16_t width);
    // The end of the layout: an automatic gutter takes the widest width; then Clear.
    void Finish();

    int32_t GetNumber() const { return m_number; }
    int32_t GetWidestWidth() const { return m_widest; }
    int32_t GetCurrentWidth() const { return m_width; }
    CExTextElement* GetMark() const { return m_mark; }
    CExTextElement* GetPendingMark() const { return m_pendingMark; }

private:
    // A number element with the running number beside the mark.
    void InsertNumberAtMark(CExTexter* texter);
    bool IsLeft() const;
    bool IsAutomatic() const;
    int GetMode() const;

    int32_t m_digits = 0;
    int32_t m_number = 1;
    uint16_t m_widest = 0;
    CExParagraphFormat* m_settings; // borrowed
    uint16_t m_width = 0;
    uint16_t m_markWidth = 0;
    CExTextElement* m_mark = nullptr; // not owned
    // The mark is the line feed ending a left-numbered row that had none: the number goes
    // before it, in the row.
    bool m_markEndsRow = false;
    uint16_t m_pendingWidth = 0;
    CExTextElement* m_pendingMark = nullptr; // not owned
};
