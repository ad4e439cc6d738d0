#pragma once

#include <cstdint>

class CLQInterpretRobot;

// The resource library's module services over its platform holder
// (common/runtime/LQPlatformHolder.h): the platform, the current resource manager and the
// serializer queue.

// The current manager's shared robot of the kind; null without a manager or for an
// unknown kind.
CLQInterpretRobot* GetResourceRobot(const char* kind);
// Makes the file at the path size bytes long (at least 1), the last byte 0, through the
// platform file system; false without a file system or when the file cannot be opened for
// writing.
bool CreateFileWithSize(const char* path, int64_t size);
