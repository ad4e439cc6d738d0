#pragma once

#include "QUI/IQuiRichTextBase.h"

class IGPPainterStatic;

// The "rich_static" control: read-only, multi-line rich text. The order of the operations
// is part of the contract between separately built libraries.
class IQuiRichStatic : public IQuiRichTextBase
{
public:
    // The widget's painter when it is a static painter, else null; borrowed.
    virtual IGPPainterStatic* GetStaticPainter() = 0;

protected:
    ~IQuiRichStatic() = default;
};
