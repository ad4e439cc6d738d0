#pragma once

class CExTextElement;
class CExTexter;

// The selection of an edit state: every element after first up to and including last.
// Empty when first is none or equals last. Last may be none after SelectFromStart: an open
// end that reaches the end of the text (see ResolveLast). Both ends are borrowed elements
// of the texter.
class CExTextSelection
{
public:
    CExTextElement* GetFirst() const { return m_first; }
    CExTextElement* GetLast() const { return m_last; }
    bool IsEmpty() const { return m_first == nullptr || m_first == m_last; }
    // True when the element is one of the two ends (never for none).
    bool HasEnd(const CExTextElement* element) const;
    void SetFirst(CExTextElement* first) { m_first = first; }
    void SetLast(CExTextElement* last) { m_last = last; }
    void Set(CExTextElement* first, CExTextElement* last);
    void SwapEnds();
    // Everything: first := the first row header, last := none.
    void SelectFromStart(CExTexter* texter);
    void Clear() { Set(nullptr, nullptr); }
    // The last end, an open end taken as the texter's last element that no layout can take
    // out, so that drawing, removing and undoing agree.
    CExTextElement* ResolveLast(CExTexter* texter) const;
    // Closes an open end (see ResolveLast).
    void CloseOpenEnd(CExTexter* texter);

private:
    CExTextElement* m_first = nullptr; // borrowed
    CExTextElement* m_last = nullptr;  // borrowed
};
