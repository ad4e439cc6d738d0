#pragma once

#include <cstdint>

#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/layouters/CLQEditLayouterDefault.h"
#include "gui/widgets/scrolling/IGPScrollControllerImpl.h"

// The event codes an in-place editor's widget raises around an edit.
inline constexpr uint32_t kEventTextWillChange = 20;
inline constexpr uint32_t kEventTextChanged = 21;

// The editing layouter of text-edit widgets: an edit layouter that also owns the caret and
// tells its widget about edits and scrolling. Engine is the rich-text engine (see
// CLQTextLayouterDefault), which also offers SetSingleLine(bool) and sends the edit
// notifications below as virtual operations: IsInputRefused, OnContentChanged,
// OnCaretRect(IGPSurface*, const CGPRect*), OnCaretMoved(bool, int, bool) and
// OnShowCaret(bool). Caret is the caret holder (the caret's look and the caret seat of the
// edited widget, both counted), offering:
//   void Bind(IGPWidgetImpl* widget)     the caret seat of the edited widget
//   IGPWidgetImpl* GetOwnerWidget()      that widget, null when unbound
//   void ArrangeAlone(const CGPRect&)    arranges the caret seat alone in the rectangle
//   void Show(bool shown)                the seat's hidden bit inverted, its flashing widget told
//
// | notification      | effect                                                               |
// |-------------------|----------------------------------------------------------------------|
// | input refused     | the owner widget raises event 20 with an empty bag; answers false    |
// | content changed   | the owner widget asks for re-arrangement and raises event 21         |
// | caret rectangle   | the caret seat is arranged alone in the rectangle                    |
// | caret moved       | the second list's scrollers when not passive and the flag is clear,  |
// |                   | else the first list's, are told (controller, !flag, position, extra) |
// | show caret        | the caret seat shown or hidden                                       |
template <typename Engine, typename Caret>
class CBaseEditor : public CLQEditLayouterDefault<Engine>, public IGPScrollControllerImpl
{
public:
    // The widget is borrowed; the caret holder keeps what it needs of it.
    CBaseEditor(IGPWidgetImpl* widget, uintptr_t option, bool singleLine)
        : CLQEditLayouterDefault<Engine>(option, 0)
    {
        m_caret.Bind(widget);
        this->SetSingleLine(singleLine);
        // An editor drives its horizontal and vertical scrollers apart unless made passive.
        SetOneList(false);
    }

    // Never refuses: the widget is told before the text changes.
    bool IsInputRefused() override
    {
        TellOwner(kEventTextWillChange, false);
        return false;
    }

    void OnContentChanged() override { TellOwner(kEventTextChanged, true); }

    void OnCaretRect(IGPSurface*, const CGPRect* rect) override
    {
        if (rect != nullptr)
            m_caret.ArrangeAlone(*rect);
    }

    void OnCaretMoved(bool flag, int position, bool extra) override
    {
        // The engine's flag marks the horizontal axis.
        BroadcastValue(nullptr, flag ? 0 : 1, position, extra ? 1 : 0);
    }

    void OnShowCaret(bool shown) override { m_caret.Show(shown); }

    Caret& GetCaret() { return m_caret; }

private:
    void TellOwner(uint32_t code, bool requestArrange)
    {
        // Held for the calls: the event may release the widget's last other reference.
        RefPtr<IGPWidgetImpl> owner = m_caret.GetOwnerWidget();
        if (!owner)
            return;
        if (requestArrange)
            (void)owner->RequestArrange();
        // A counted bag: a handler may keep a reference past the event.
        RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
        if (bag)
            (void)owner->FireEvent(owner.Get(), code, bag.Get(), false);
    }

    Caret m_caret;
};
