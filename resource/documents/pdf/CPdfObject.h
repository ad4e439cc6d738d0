#pragma once

#include <cstdint>

// A line scanner over a byte range, the base of the PDF recogniser's checks. A CR ends a
// line (its start and length go to OnCarriageReturn), an LF ends a line too (OnLineFeed also
// gets the LF's position), a space goes to OnSpace; a line still open when the range ends
// is offered to OnCarriageReturn. Each action answers whether the scan goes on, stops, or
// fails. Bytes are borrowed for the scan.
class CPdfObject
{
public:
    enum class Step : uint8_t
    {
        Continue,
        Stop,
        Error,
    };

    CPdfObject() = default;
    virtual ~CPdfObject() = default;
    CPdfObject(const CPdfObject&) = delete;
    CPdfObject& operator=(const CPdfObject&) = delete;

    // The bytes consumed by the last scan.
    virtual int32_t GetConsumed() const { return m_consumed; }
    // Scans bytes[cursor, length); true unless an action failed.
    virtual bool Scan(const uint8_t* bytes, int32_t length, int32_t cursor);

protected:
    virtual Step OnSpace(int32_t position);
    virtual Step OnCarriageReturn(const uint8_t* line, int32_t length);
    virtual Step OnLineFeed(const uint8_t* line, int32_t length, int32_t position);

private:
    int32_t m_consumed = 0;
};
