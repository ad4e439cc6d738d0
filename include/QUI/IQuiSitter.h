#pragma once

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"
#include "QUI/IQuiControlY.h"

// The "sitter" control: wraps one control and records what it draws into its sitter-ins,
// which show the recording elsewhere, scaled. The order of the operations is part of the
// contract between separately built libraries.
class IQuiSitter : public IQuiControlY
{
public:
    // The sitter keeps a reference; null is ignored.
    virtual void AddSitterIn(IGPSitterIn* sitterIn) = 0;
    virtual void RemoveSitterIn(IGPSitterIn* sitterIn) = 0;

protected:
    ~IQuiSitter() = default;
};

// The "sitter_in" control: shows what the sitters it was added to recorded, scaled into its
// own rectangle.
class IQuiSitterIn : public IQuiControlX
{
public:
    // The recorder to hand to IQuiSitter::AddSitterIn, borrowed; it keeps the control's
    // widget alive while a sitter holds it.
    virtual IGPSitterIn* GetSitterIn() = 0;

protected:
    ~IQuiSitterIn() = default;
};
