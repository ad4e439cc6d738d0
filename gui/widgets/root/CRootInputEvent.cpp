/*
 * Fills the input record from its arguments; the other fields keep their in-class defaults.
 */
#include "gui/widgets/root/CRootInputEvent.h"

CRootInputEvent::CRootInputEvent(uint8_t kind, uint8_t detail, uint8_t secondDetail, uint32_t keyState,
                                 uintptr_t extra)
    : kind(kind), detail(detail), secondDetail(secondDetail), keyState(keyState), extra(extra)
{
}
