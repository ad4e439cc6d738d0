#include "gui/painting/pieces/IGPPieceDataInset.h"

#include <new>

IGPPieceDataInset* IGPPieceDataInset::Create()
{
    return new (std::nothrow) IGPPieceDataInset;
}

int IGPPieceDataInset::Release()
{
    int remaining = --m_count;
    if (remaining == 0)
        delete this;
    return remaining;
}
