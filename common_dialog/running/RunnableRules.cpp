/*
 * Turns stored type texts into boxes and back, and copies ids into fixed buffers with a length
 * check. The functions share no state, so they can be called in any order.
 */
#include "common_dialog/running/RunnableRules.h"

#include <cstring>

#include "common/text/LQText.h"

QcdRunnableBox QcdBoxOfStoredType(const char* type)
{
    if (type == nullptr)
        return QcdRunnableBox::kComplete;
    if (StrEqualNoCase(type, "wait"))
        return QcdRunnableBox::kWait;
    if (StrEqualNoCase(type, "running"))
        return QcdRunnableBox::kRunning;
    if (StrEqualNoCase(type, "error"))
        return QcdRunnableBox::kError;
    return QcdRunnableBox::kComplete;
}

const char* QcdStoredTypeOfBox(QcdRunnableBox box)
{
    switch (box) {
    case QcdRunnableBox::kWait:
        return "wait";
    case QcdRunnableBox::kRunning:
        return "running";
    case QcdRunnableBox::kError:
        return "error";
    case QcdRunnableBox::kComplete:
        break;
    }
    return nullptr;
}

bool QcdCopyRunnableId(char* buffer, const char* id)
{
    if (buffer == nullptr || id == nullptr)
        return false;
    // The scan stops at 24, so an unterminated text is not read past that. Length 23 passes and
    // copies 24 bytes with the terminator; 24 is refused.
    const size_t length = strnlen(id, kQcdRunnableIdCapacity);
    if (length >= kQcdRunnableIdCapacity)
        return false;
    std::memcpy(buffer, id, length + 1);
    return true;
}
