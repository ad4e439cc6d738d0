#pragma once

#include <cstdint>

#include "BD/IBDValueList.h"

// Argument readers for method handlers called by name. The list may be null; a missing list
// or value reads as false, 0 or null.

bool GetFirstArgBool(IBDValueList* arguments);
// Moves *position on with IBDValueList::GetNext and reads that value.
bool GetNextArgBool(IBDValueList* arguments, BDPosition* position);
int8_t GetFirstArgChar(IBDValueList* arguments);
uint8_t GetFirstArgByte(IBDValueList* arguments);
// Borrowed: no reference is added.
IQXVObject* GetFirstArgObject(IBDValueList* arguments);
