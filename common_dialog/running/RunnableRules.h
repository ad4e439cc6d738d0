#pragma once

#include <cstddef>

// The running panel's rules free of controls and storage: the box a stored task returns to
// and the ids a task may carry.

enum class QcdRunnableBox
{
    kWait,
    kRunning,
    kComplete,
    kError,
};

// The box of a stored type text, without regard to case: "wait", "running" and "error"
// name their boxes; anything else, null included, is the complete box.
QcdRunnableBox QcdBoxOfStoredType(const char* type);

// The stored type a task entering by box is written with; null for the complete box,
// which is never stored.
const char* QcdStoredTypeOfBox(QcdRunnableBox box);

// Ids are 22 characters as made; a task's id buffer holds at most 23 and its terminator.
inline constexpr size_t kQcdRunnableIdCapacity = 24;

// Copies id into buffer (kQcdRunnableIdCapacity bytes) and answers true; refuses null or a
// text of 24 characters or more with false, leaving buffer as it was.
bool QcdCopyRunnableId(char* buffer, const char* id);
