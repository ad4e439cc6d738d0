#include "gui/richtext/document/CExTextLiner.h"

#include <new>

CExTextLiner* CExTextLiner::Clone(CExTexter*)
{
    return new (std::nothrow) CExTextLiner(*this);
}
