#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "common/containers/CLQObjectList.h"
#include "gui/widgets/core/CLQWidgetIncarnate.h"

// A behaviour around one inner widget that records everything the inner widget draws into
// its sitter-in recorders, under the sitter's own address as the key: see note [sitter
// recording] in CLQSitter.cpp. Counted as the widget base; user-interface thread only.
class CLQSitter : public CLQWidgetIncarnate
{
public:
    // inner: referenced, may be null.
    CLQSitter(IGPWidgetImpl* inner, uint32_t initialCount);

    // IQXVObject
    // A copy of the inner widget that feeds the same recorders.
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidgetImpl
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;

    // Appends the recorder with a reference; null is ignored.
    void AddSitterIn(IGPSitterIn* sitterIn);
    // Unlinks the recorder and releases it; null is ignored.
    void RemoveSitterIn(IGPSitterIn* sitterIn);
    bool HasSitterIns() const { return !m_sitterIns.IsEmpty(); }

protected:
    CLQSitter(CLQSitter& source, uint32_t initialCount);
    ~CLQSitter() override = default;

private:
    // The recorders in insertion order, one reference each.
    CLQObjectList m_sitterIns;
};
