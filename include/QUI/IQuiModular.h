#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

// The "modular" control: a counter that shows (value mod modulus) + 1 and can step its
// value on a timer, forwards or backwards, once through or in a loop. The order of the
// operations is part of the contract between separately built libraries.
class IQuiModular : public IQuiControlX
{
public:
    // The text's default font, borrowed.
    virtual CGPFont* GetFont() = 0;
    // The counter's own style sheet keeps a reference; the old style is released.
    virtual void SetFontStyle(IGPFontStyle* style) = 0;
    // The modulus; 0 reads as 1.
    virtual int32_t GetModular() = 0;
    // Store the number, rebuild the text and ask for arrangement.
    virtual void SetModular(int32_t modulus) = 0;
    virtual int32_t GetCurrValue() = 0;
    virtual void SetCurrValue(int32_t value) = 0;
    // The value modulo GetModular: the 0-based index of what is shown.
    virtual int32_t GetShownIndex() = 0;
    virtual bool IsRunning() = 0;
    // Steps every interval (raised to the widget timers' minimum); the steps stop at the
    // end unless loop is set, and only while the modulus is positive.
    virtual void Start(bool forwards, bool loop, uint16_t interval) = 0;
    virtual void Stop() = 0;

protected:
    ~IQuiModular() = default;
};
