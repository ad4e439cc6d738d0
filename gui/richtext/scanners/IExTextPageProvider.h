#pragma once

#include <cstdint>

// Where the pages of a multi-page text flow lie; given to a layout pass by its caller.
class IExTextPageProvider
{
public:
    virtual void BeginScan() = 0;
    // The flow leaves the current position for the next one.
    virtual void MoveOn() = 0;
    virtual void EndScan() = 0;
    // The next page position: its pen x and y and a third value the provider keeps.
    virtual void NextPosition(int32_t* x, int32_t* y, int32_t* value) = 0;
    virtual int32_t GetPageWidth() = 0;
    virtual int32_t GetPageHeight() = 0;
    virtual ~IExTextPageProvider() = default;
};
