#pragma once

#include <cstdint>

// Receives the chunks a data provider reads. The bytes are borrowed for the call.
class IBDDataReceiver
{
public:
    virtual void Receive(const uint8_t* bytes, int32_t length) = 0;

protected:
    ~IBDDataReceiver() = default;
};
