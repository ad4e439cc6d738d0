#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

class CLQFlash;

// The caret's hidden bit among the seat node bits.
inline constexpr uint16_t kSeatCaretHidden = 0x0400;

// The seat of a text editor's flashing caret: it seats a flash behaviour of its own at
// construction and draws it only where and when it may be seen (see CheckFlash). Counted as
// the seat base; user-interface thread only.
class CWidgetSeatCursor : public IGPWidgetSeatImpl
{
public:
    // owner: the editing widget, not counted. The seat takes the inherited enabled state;
    // its flash has count 1, so it does not blink until the caret is drawn with the focus.
    CWidgetSeatCursor(IGPWidget2* owner, uint32_t count);

    // Nothing while hidden; otherwise the seat draws as any seat when CheckFlash lets it.
    bool Draw(IGPSurface* surface, const CGPRect* clip, WidgetDrawContext* context, bool throughTie) override;

    bool IsCaretHidden() const { return (GetNodeBits() & kSeatCaretHidden) != 0; }
    void SetCaretHidden(bool hidden);
    // The seat's own flash, borrowed; it stays with the seat after other content replaced it.
    CLQFlash* GetFlash() const { return m_flash.Get(); }

    // The visibility test of a caret drawn in the context: with the focus, and the place of
    // the seat (the context's current seat without one) in the window not covered by the
    // context's layer region, the flash blinks without end and the answer is true;
    // otherwise the flash is stopped and the answer is false. False for a null flash or
    // context.
    static bool CheckFlash(CLQFlash* flash, IGPWidgetSeatImpl* seat, const CGPRect* clip,
                           WidgetDrawContext* context);

protected:
    ~CWidgetSeatCursor() override;

private:
    // Held here too: content seated in its place would otherwise leave a dangling pointer.
    RefPtr<CLQFlash> m_flash;
};
