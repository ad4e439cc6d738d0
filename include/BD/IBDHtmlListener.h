#pragma once

#include <cstdint>

// Where an HTML form looks for its listener: the attachment of this name on the target
// window (IQXVObject::SetAttachment), set before the load. The attached object is counted
// (of the IQXVObject family) and also implements IBDHtmlListener; an object that does not
// is ignored. The load's flag is never read as a listener: it is an int, which cannot carry
// a pointer on every build.
inline constexpr char kBDHtmlListenerAttachment[] = "html_listener@qxvsoft.com";

// Hears an HTML page's references: each link's "href" with kind 0 and each image's "src"
// with kind 1, in document order, as the page is read and as its document model adds
// elements later. The text is borrowed for the call. The page holds a reference on the
// attached object from its load until the page itself goes, and calls it only meanwhile.
class IBDHtmlListener
{
public:
    virtual void OnReference(const char* text, int32_t kind) = 0;

protected:
    ~IBDHtmlListener() = default;
};
