/*
 * Walks a byte range once and hands its lines and spaces to virtual actions, whose answers decide
 * whether the walk goes on.
 */
#include "resource/documents/pdf/CPdfObject.h"

bool CPdfObject::Scan(const uint8_t* bytes, int32_t length, int32_t cursor)
{
    m_consumed = 0;
    // A cursor equal to length is an empty range: it succeeds without calling an action.
    if (bytes == nullptr || cursor < 0 || cursor > length)
        return false;
    int32_t lineStart = cursor;
    Step step = Step::Continue;
    int32_t at = cursor;
    for (; at < length && step == Step::Continue; ++at) {
        const uint8_t byte = bytes[at];
        if (byte == '\r') {
            step = OnCarriageReturn(bytes + lineStart, at - lineStart);
            lineStart = at + 1;
        } else if (byte == '\n') {
            step = OnLineFeed(bytes + lineStart, at - lineStart, at);
            lineStart = at + 1;
        } else if (byte == ' ') {
            step = OnSpace(at);
        }
    }
    // A line left open is offered only if no action ended the scan.
    if (step == Step::Continue && lineStart < length)
        step = OnCarriageReturn(bytes + lineStart, length - lineStart);
    // The byte that stopped the loop counts too: from cursor 0, a stop at 9 gives 10.
    m_consumed = at - cursor;
    return step != Step::Error;
}

CPdfObject::Step CPdfObject::OnSpace(int32_t)
{
    return Step::Continue;
}

CPdfObject::Step CPdfObject::OnCarriageReturn(const uint8_t*, int32_t)
{
    return Step::Continue;
}

CPdfObject::Step CPdfObject::OnLineFeed(const uint8_t*, int32_t, int32_t)
{
    return Step::Continue;
}
