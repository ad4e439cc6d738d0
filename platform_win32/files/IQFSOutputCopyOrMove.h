#pragma once

// Where a tree copy or move hands each file: Transfer does the work on UTF-16 paths,
// then Report hears the outcome with UTF-8 paths (valid during the call).
class IQFSOutputCopyOrMove
{
public:
    virtual ~IQFSOutputCopyOrMove() = default;

    virtual bool Transfer(const char16_t* source, const char16_t* destination) = 0;
    virtual void Report(const char* source, const char* destination, bool success) = 0;
};
