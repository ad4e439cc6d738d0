/*
 * Recognises a PDF from two pieces of it: CPdfObjHeader checks the head, then CPdfIObjStart reads
 * what follows the startxref keyword in the tail. If either check fails the answer is null;
 * otherwise it is a new reader that carries the offset found.
 */
#include "resource/documents/pdf/CLQDocPDF.h"

#include <algorithm>
#include <new>

#include "resource/documents/pdf/CPdfIObjStart.h"
#include "resource/documents/pdf/CPdfObjHeader.h"

CLQDocBase* CLQDocPDF::CreateFromBuffer(const uint8_t* head, int32_t headLength, const uint8_t* tail,
                                        int32_t tailLength)
{
    if (head == nullptr || tail == nullptr || headLength <= 0 || tailLength <= 0)
        return nullptr;
    CPdfObjHeader header;
    if (!header.Scan(head, headLength, 0))
        return nullptr;
    // The bytes are searched, not a text: a NUL in the tail hides nothing behind it.
    static constexpr uint8_t kStartXref[] = {'s', 't', 'a', 'r', 't', 'x', 'r', 'e', 'f', '\r'};
    const uint8_t* end = tail + tailLength;
    const uint8_t* found = std::search(tail, end, std::begin(kStartXref), std::end(kStartXref));
    if (found == end)
        return nullptr;
    // The index just past the keyword and its CR: a match at 20 plus ten bytes gives 30.
    const auto cursor = static_cast<int32_t>(found - tail) + static_cast<int32_t>(sizeof(kStartXref));
    if (cursor >= tailLength)
        return nullptr;
    CPdfIObjStart start;
    if (!start.Scan(tail, tailLength, cursor))
        return nullptr;
    return new (std::nothrow) CLQDocPDF(start.GetOffset());
}
