#pragma once

#include <cstdint>

#include "common/graphics/CGPPoint.h"
#include "gui/layouts/text/base/CBaseEdit.h"
#include "gui/layouts/text/edit/EditTextReplace.h"

// The single-line edit widget. Counted as the widget base; user-interface thread only.
template <typename Engine> class CLQEdit : public CBaseEdit<Engine>
{
public:
    // object: the text-parsing object (the public control), held by the editor when given.
    CLQEdit(IQXVObject* object, uint32_t initialCount) : CBaseEdit<Engine>(0, true, object, initialCount) {}

    IQXVObject* Clone(uint32_t) override { return new CLQEdit(*this); }

    void SetText(const char* text) override { ReplaceEditText(this, text); }

    const CGPPoint& GetAnchor() const { return m_anchor; }

protected:
    CLQEdit(CLQEdit& source) : CBaseEdit<Engine>(source, 1) {}
    ~CLQEdit() override = default;

private:
    CGPPoint m_anchor;
};
