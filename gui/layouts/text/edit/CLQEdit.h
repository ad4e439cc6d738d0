#pragma once

#include <cstdint>

#include "common/graphics/CGPPoint.h"
#include "gui/layouts/text/base/CBaseEdit.h"
#include "gui/layouts/text/base/TextInput.h"

// The single-line edit widget. Counted as the widget base; user-interface thread only.
template <typename Engine> class CLQEdit : public CBaseEdit<Engine>
{
public:
    // object: the text-parsing object (the public control), held by the editor when given.
    CLQEdit(IQXVObject* object, uint32_t initialCount) : CBaseEdit<Engine>(0, true, object, initialCount) {}

    IQXVObject* Clone(uint32_t) override { return new CLQEdit(*this); }

    // Inside an arrangement batch: the engine is emptied and given the text (bad UTF-8
    // repaired, null as empty), the cached size dropped and an arrangement asked.
    void SetText(const char* text) override
    {
        this->BeginArrangeBatch();
        Engine* engine = this->GetTexter();
        engine->Empty();
        engine->SetText(RepairUtf8(text).c_str());
        this->SetCachedSize(-1, -1, false);
        (void)this->RequestArrange();
        this->EndArrangeBatch(true);
    }

    const CGPPoint& GetAnchor() const { return m_anchor; }

protected:
    CLQEdit(CLQEdit& source) : CBaseEdit<Engine>(source, 1) {}
    ~CLQEdit() override = default;

private:
    CGPPoint m_anchor;
};
