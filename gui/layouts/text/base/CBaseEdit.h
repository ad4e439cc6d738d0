#pragma once

#include <cstdint>
#include <memory>
#include <new>

#include "common/object/MakeRef.h"
#include "gui/layouts/text/base/CBaseText.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/words/CBaseEditor2.h"
#include "gui/widgets/words/EditorCaret.h"

// Option-word bits of an edit.
inline constexpr uint32_t kEditReadOnly = 1u << 0;
inline constexpr uint32_t kEditWrap = 1u << 1;
inline constexpr uint32_t kEditDoubleWidth = 1u << 2;
inline constexpr uint32_t kEditCharsShift = 3;
inline constexpr uint32_t kEditCharsMask = 0x7Fu << kEditCharsShift;

// The key events an edit raises: a key-down of a key code, and every other key message.
inline constexpr uint32_t kEventKeyDown = 28;
inline constexpr uint32_t kEventKeyOther = 29;

// A text widget that edits its text through an in-place editor, which is also its engine.
// Besides the text base's operations the Engine offers:
//   bool HandleKey(uint32_t code, uint32_t flags, bool readOnly, int* report)
//        (report 1: redraw, 2: re-arrange)
//   void HandleChar(const char*), void SetText(const char*), void Empty()
//   void OnFocus(bool focused, IGPWindow*), void AttachWindow(IGPWindow*)
// Counted as the widget base; user-interface thread only.
template <typename Engine> class CBaseEdit : public CBaseText<Engine>
{
public:
    using Editor = CBaseEditor<Engine, EditorCaret>;
    using Base = CBaseText<Engine>;

    void SetReadOnly(bool on) { SetBit(kEditReadOnly, on); }
    bool IsReadOnly() const { return (m_options & kEditReadOnly) != 0; }
    void SetWrap(bool on) { SetBit(kEditWrap, on); }
    // A count with bit 7 set is taken as 0.
    void SetWidthInChars(bool doubleWidth, uint8_t count)
    {
        const uint32_t chars = (count & 0x80) != 0 ? 0 : count;
        m_options = (m_options & ~(kEditCharsMask | kEditDoubleWidth)) | (chars << kEditCharsShift) |
                    (doubleWidth ? kEditDoubleWidth : 0);
    }
    uint8_t GetWidthInChars() const
    {
        return static_cast<uint8_t>((m_options & kEditCharsMask) >> kEditCharsShift);
    }
    uint32_t GetOptions() const { return m_options; }

    Engine* GetTexter() override { return m_editor.get(); }
    Editor* GetEditor() { return m_editor.get(); }
    const char* GetPainterType() override { return "edit"; }

    bool GetWrapMode() override { return (m_options & kEditWrap) != 0 && !m_editor->IsSingleLine(); }

    bool GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height) override
    {
        const uint8_t chars = GetWidthInChars();
        if (chars == 0)
            return Base::GetContentSize(context, width, height);
        IGPSurface* surface =
            context != nullptr && context->surface != nullptr ? context->surface : this->GetSurface();
        int32_t w = 0;
        int32_t h = 0;
        m_editor->MeasureSample(surface, (m_options & kEditDoubleWidth) != 0 ? "AA" : "A", &w, &h);
        if (width != nullptr)
            *width = static_cast<int32_t>(int64_t{chars} * w + 2);
        if (height != nullptr)
            *height = h;
        return true;
    }

    bool OnKey(uint32_t code, uint32_t flags, uint32_t state, CWidgetKeyEvent* record) override
    {
        const uint8_t enable = record != nullptr ? record->state.enabled : 1;
        if (enable == 3)
            return false;
        // Held: the events may release the widget's last other reference.
        RefPtr<IGPWidgetImpl> self(this);
        // A release carries the letter's plain code, which the texter's history keys also
        // match: passed on, one Ctrl+Z press would undo twice.
        const bool released = state == 2;
        int report = 0;
        const bool handled =
            !released && m_editor->HandleKey(code, flags, IsReadOnly() || enable == 2, &report);
        if (report == 1)
            this->RedrawLater();
        else if (report == 2)
            (void)this->RequestArrange();
        const bool keyDown = state == 1;
        if ((keyDown && (code >> 24) == 0x7F) || !keyDown) {
            // A counted bag: a handler may keep a reference past the event.
            RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
            if (bag) {
                const int32_t value = static_cast<int32_t>(code & 0x00FFFFFF);
                const int32_t keyFlags = static_cast<int32_t>(flags);
                bag->SetInt("v", &value);
                bag->SetInt("s", &keyFlags);
                (void)this->FireEvent(this, keyDown ? kEventKeyDown : kEventKeyOther, bag.Get(), false);
            }
        }
        return handled;
    }

    bool OnChar(const char* text, CWidgetKeyEvent* record) override
    {
        if (text == nullptr || IsReadOnly() || record == nullptr || record->state.enabled != 1)
            return false;
        this->BeginArrangeBatch();
        m_editor->HandleChar(text);
        this->EndArrangeBatch(true);
        return true;
    }

    void OnFocusChanged(bool focused) override { m_editor->OnFocus(focused, this->GetGPWindow()); }

    void BubbleRequest(uint8_t code, CWidgetRequest* request) override
    {
        if (code == kRequestFindRect && request != nullptr) {
            int8_t margins[4];
            this->GetMargins(margins);
            request->point.Offset(margins[0], margins[1]);
        }
        Base::BubbleRequest(code, request);
    }

    void AfterDrawText(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override
    {
        (void)m_editor->GetCaret().Draw(surface, rect, context);
    }

    void OnStateChanged(uint32_t code, uint32_t previous, uint32_t current) override
    {
        m_editor->GetCaret().OnStateChanged(code, previous, current);
        Base::OnStateChanged(code, previous, current);
    }

protected:
    // editorOption and singleLine make the editor; with a control it is the editor that
    // holds it.
    CBaseEdit(uintptr_t editorOption, bool singleLine, IQXVObject* control, uint32_t initialCount)
        : Base(initialCount), m_editorOption(editorOption), m_singleLine(singleLine)
    {
        MakeEditor(control);
    }

    // The options and the editor's settings and control; the copy's editor is its own.
    CBaseEdit(CBaseEdit& source, uint32_t initialCount)
        : Base(source, initialCount), m_options(source.m_options), m_editorOption(source.m_editorOption),
          m_singleLine(source.m_singleLine)
    {
        auto* withControl = dynamic_cast<CBaseEditor2<Engine, EditorCaret>*>(source.m_editor.get());
        MakeEditor(withControl != nullptr ? withControl->GetControl() : nullptr);
    }

    ~CBaseEdit() override
    {
        if (m_editor)
            m_editor->AttachWindow(nullptr);
    }

private:
    void SetBit(uint32_t bit, bool on) { m_options = on ? (m_options | bit) : (m_options & ~bit); }

    void MakeEditor(IQXVObject* control)
    {
        if (control != nullptr)
            m_editor = std::make_unique<CBaseEditor2<Engine, EditorCaret>>(this, m_editorOption, m_singleLine,
                                                                           control);
        else
            m_editor = std::make_unique<Editor>(this, m_editorOption, m_singleLine);
    }

    uint32_t m_options = 0;
    uintptr_t m_editorOption;
    bool m_singleLine;
    std::unique_ptr<Editor> m_editor;
};
