#pragma once

#include <cstdint>

#include "common/object/CLQRefCount.h"
#include "gui/richtext/document/CExTexter.h"

class IGPGraphEditor;

// The text of a graph object: an editable rich texter without prefix character that tells
// the graph editor, while one is attached, about changes, redraws and the caret. Counted
// (unlike other texters), so that objects can share one; starts with one reference.
class CGraphTexter final : public CExTexter
{
public:
    // Bit 5 of the element list's flag byte: the text changed since the graph last looked.
    static constexpr uint8_t kFlagGraphChanged = 0x20;

    CGraphTexter();
    CGraphTexter(const CGraphTexter&) = delete;
    CGraphTexter& operator=(const CGraphTexter&) = delete;

    void AddRef() override { m_count.AddRef(); }
    int Release() override;

    // Borrowed while text editing lasts; null when none is attached.
    IGPGraphEditor* GetEditor() const { return m_editor; }
    void SetEditor(IGPGraphEditor* editor) { m_editor = editor; }
    bool IsGraphChanged() const { return (m_flags & kFlagGraphChanged) != 0; }

    void OnContentChanged() override;
    void OnCaretRect(IGPSurface* context, const CGPRect* rect) override;
    void OnCaretMoved(bool shown, int position, bool atEnd) override;

private:
    ~CGraphTexter() override = default;

    CLQRefCount m_count{1};
    IGPGraphEditor* m_editor = nullptr; // not counted: the plotter outlives the edit
};
