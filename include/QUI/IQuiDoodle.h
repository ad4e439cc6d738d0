#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "QUI/IQuiControl.h"

class IPATCommandHistory;

// The "doodle" control: a focusable free-drawing surface over a graph core whose shapes
// are limner drawings. Every operation acts on that core; what its settings, held object
// and graph operation mean is the core's. The order of the operations is part of the
// contract between separately built libraries.
class IQuiDoodle : public IQuiControl
{
public:
    // The drawing settings' text read as a decimal number; 0 when it has none.
    virtual int32_t GetSettingNumber() = 0;
    // Writes the number in decimal as the settings' text.
    virtual void SetSettingNumber(int32_t number) = 0;
    // The object the core holds (its shape factory): *object receives a reference of the
    // caller's, or null. Nothing for a null out-parameter.
    virtual void GetPlotterObject(IQXVObject** object) = 0;
    // The core references the new object and lets the old one go.
    virtual void SetPlotterObject(IQXVObject* object) = 0;
    // The settings' pair of integers; null out-parameters are skipped.
    virtual void GetSettingPair(int32_t* first, int32_t* second) = 0;
    virtual void SetSettingPair(int32_t first, int32_t second) = 0;
    // The settings' value record, whose text the number reads and writes, copied out and in;
    // null is ignored.
    virtual void GetSettingValue(IBDValue* value) = 0;
    virtual void SetSettingValue(IBDValue* value) = 0;
    // The core's operation that follows its first fourteen own ones: its command history
    // (IGPGraphPlotter::GetCommandHistory, which takes no arguments), borrowed; null without
    // a core.
    virtual IPATCommandHistory* CallGraph() = 0;

protected:
    ~IQuiDoodle() = default;
};
