#pragma once

#include <cstdint>

#include "gui/richtext/elements/CExTextElement.h"

// The layout's rows and pages as the texter pool recycles them; the engines give them
// their rows' and pages' work.
class CExTextRowNormal : public CExTextElement
{
public:
    int32_t GetKind() override { return kExKindRow; }
};

class CExTextPageNormal : public CExTextElement
{
public:
    int32_t GetKind() override { return kExKindPageNormal; }
};

class CExTextPageAuto : public CExTextElement
{
public:
    int32_t GetKind() override { return kExKindPageAuto; }
};
