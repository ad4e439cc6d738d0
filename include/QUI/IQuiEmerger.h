#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlY.h"

class CGPRect;
class IGPWidgetSeat;

// The "emerger" control: keeps its wrapped control drawn above the window, beside a
// reference widget or at a fixed rectangle, grown by margins. The order of the operations
// is part of the contract between separately built libraries.
class IQuiEmerger : public IQuiControlY
{
public:
    // The seat that places the wrapped widget; borrowed.
    virtual IGPWidgetSeat* GetEmergerSeat() = 0;
    // The reference kind; *widget (may be null) receives the reference widget of kind 0,
    // else null.
    virtual int32_t GetReference(IGPWidget** widget) = 0;
    // A fixed rectangle (kind 7); null is ignored.
    virtual void SetReferenceRect(const CGPRect* rect) = 0;
    // Kind 0 with a widget: placed beside the widget (referenced) and registered under it;
    // any other kind, or no widget: that kind only. The old registration goes first.
    virtual void SetReference(int32_t kind, IGPWidget* widget) = 0;
    // Each margin clamped to -8192..8191.
    virtual void SetMargins(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    virtual void SetMarginsHV(int32_t horizontal, int32_t vertical) = 0;
    virtual bool GetSpareFlag() = 0;
    virtual void SetSpareFlag(bool on) = 0;
    virtual void Show() = 0;
    virtual bool IsShown() = 0;
    virtual void Hide() = 0;

protected:
    ~IQuiEmerger() = default;
};
