/*
 * Anchors the virtual destructor through which derived symbol data is deleted.
 */
#include "parsing/grammar/CSymbolData.h"

CSymbolData::~CSymbolData() = default;
