#pragma once

#include <cstdint>
#include <memory>
#include <new>

#include "common/object/RefPtr.h"
#include "gui/layouts/text/base/CBaseText.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/external/CWidgetSeatTextNode.h"
#include "gui/widgets/layouters/CLQStaticLayouterDefault2.h"

// A non-editing text widget whose engine is its static layouter: a
// CLQStaticLayouterDefault, or a CLQStaticLayouterDefault2 holding the text-parsing object
// when one is given. Painter type "static". Counted as the widget base; user-interface
// thread only.
template <typename Engine> class CBaseStatic : public CBaseText<Engine>
{
public:
    using Layouter = CLQStaticLayouterDefault<Engine>;
    using LayouterWithObject = CLQStaticLayouterDefault2<Engine>;

    Engine* GetTexter() override { return m_layouter.get(); }
    Layouter* GetLayouter() { return m_layouter.get(); }
    const char* GetPainterType() override { return "static"; }

    // The text base's wrap mode, else bit 7 of the engine's option byte.
    bool WrapsLines() { return this->GetWrapMode() || (m_layouter->GetOptionByte() & 0x80) != 0; }

    // A widget given as the static's inner widget stands at the end of its text, in a text
    // seat of the static that the engine holds. The static itself or one of its ancestors
    // would make the tree a ring: refused.
    void SetWrappedWidget(IGPWidgetImpl* widget) override
    {
        if (widget == nullptr || IsAncestorWidget(this, widget))
            return;
        RefPtr<CWidgetSeatTextNode> seat =
            RefPtr<CWidgetSeatTextNode>::Adopt(new (std::nothrow) CWidgetSeatTextNode(this, true));
        if (!seat)
            return;
        seat->SetWidgetQuietly(widget);
        m_layouter->AddWidget(seat.Get(), false, 0);
        this->SetCachedSize(-1, -1, false);
        (void)this->RequestArrange();
    }

protected:
    // first and second make the layouter; singleLine is the engine's flag.
    CBaseStatic(uintptr_t first, bool singleLine, uintptr_t second, IQXVObject* object, uint32_t initialCount)
        : CBaseText<Engine>(initialCount)
    {
        if (object != nullptr)
            m_layouter = std::make_unique<LayouterWithObject>(first, second, object);
        else
            m_layouter = std::make_unique<Layouter>(false, first, second);
        m_layouter->SetSingleLine(singleLine);
    }

    // The layouter is a copy of the source's, of the same class.
    CBaseStatic(CBaseStatic& source, uint32_t initialCount) : CBaseText<Engine>(source, initialCount)
    {
        if (auto* withObject = dynamic_cast<LayouterWithObject*>(source.m_layouter.get()))
            m_layouter = std::make_unique<LayouterWithObject>(*withObject);
        else
            m_layouter = std::make_unique<Layouter>(*source.m_layouter);
    }

    ~CBaseStatic() override = default;

private:
    std::unique_ptr<Layouter> m_layouter;
};
