#pragma once

#include <cstdint>

#include "common/containers/CLQObjectList.h"
#include "gui/layouts/text/base/CBaseStatic.h"

// The rich-text static widget: a multi-line static with a rich element list. Counted as
// the widget base; user-interface thread only.
template <typename Engine> class CLQRichStatic : public CBaseStatic<Engine>
{
public:
    // object: the text-parsing object, held by the layouter when given.
    explicit CLQRichStatic(IQXVObject* object) : CBaseStatic<Engine>(1, false, 0, object, 1) {}

    IQXVObject* Clone(uint32_t) override { return new CLQRichStatic(*this); }

    CLQObjectList* GetElementList() { return &m_elements; }

protected:
    CLQRichStatic(CLQRichStatic& source) : CBaseStatic<Engine>(source, 1) {}
    ~CLQRichStatic() override = default;

private:
    CLQObjectList m_elements;
};
