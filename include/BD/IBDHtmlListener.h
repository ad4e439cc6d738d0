#pragma once

#include <cstdint>

// What a caller of an HTML form passes, as the load's parameter, to hear of the page's
// references: each link's "href" with kind 0 and each image's "src" with kind 1, in
// document order. The text is borrowed for the call. Not counted: it outlives the load.
class IBDHtmlListener
{
public:
    virtual void OnReference(const char* text, int32_t kind) = 0;

protected:
    ~IBDHtmlListener() = default;
};
