#pragma once

#include "PAT/IPATPrototype.h"

// Registers a data-access type with the library's registry while the library loads; the
// entry stays until the registry goes. factory makes a new data access (one reference for
// the caller) and ignores its argument.
class DataAccessRegistration
{
public:
    DataAccessRegistration(const char* typeName, PATFactoryFunction factory) noexcept;
    DataAccessRegistration(const DataAccessRegistration&) = delete;
    DataAccessRegistration& operator=(const DataAccessRegistration&) = delete;
    ~DataAccessRegistration() = default;
};
