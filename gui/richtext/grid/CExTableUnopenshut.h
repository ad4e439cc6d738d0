#pragma once

#include "gui/richtext/grid/CExTableElem.h"

// The end mark of a collapsible group in a row or column table. It has no fields: the index
// it takes has no size, no cells and no row or column.
class CExTableUnopenshut final : public CExTableElem
{
};
