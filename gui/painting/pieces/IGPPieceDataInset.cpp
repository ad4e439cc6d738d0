/*
 * Allocates the proxy piece without throwing, so exhausted memory gives null.
 */
#include "gui/painting/pieces/IGPPieceDataInset.h"

#include <new>

IGPPieceDataInset* IGPPieceDataInset::Create()
{
    return new (std::nothrow) IGPPieceDataInset;
}
