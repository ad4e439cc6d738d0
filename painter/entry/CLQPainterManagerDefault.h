#pragma once

#include "gui/painting/lookup/CLQPainterManager.h"

// The painter library's painter manager: it asks its providers for painters of type "null".
class CLQPainterManagerDefault final : public CLQPainterManager
{
public:
    const char* GetPainterType() override { return "null"; }
};
