/*
 * Turns the elements of a document into plain values that tests can compare and print. ItemsOf
 * walks a document and copies each element into a DocumentItem, while NumberItem and TextItem
 * build the expected ones in the same form. LoadDocumentBytes supplies a document from bytes in
 * memory. An item uses either its value or its text, and the other stays zero or empty.
 */
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "GP/IGPDocument.h"
#include "common/object/RefPtr.h"
#include "resource/registries/CLQDocumentInstance.h"

// One element as the tests compare it: texts by content, other values by their bits.
struct DocumentItem
{
    int32_t type;
    uint64_t value;
    std::string text;

    // Compares all three fields, so whoever fills an item must leave the unused one at its
    // default.
    bool operator==(const DocumentItem&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const DocumentItem& item)
{
    out << "{" << item.type << ", ";
    if (item.type == kGPDocText || item.type == kGPDocFontFace || item.type == kGPDocHighText)
        return out << "\"" << item.text << "\"}";
    return out << item.value << "}";
}

inline DocumentItem NumberItem(int32_t type, int64_t value)
{
    // Passing through the pointer-sized types gives the bits an element would hold: -1 becomes all
    // ones at the width of a pointer, without further sign extension.
    return {type, static_cast<uint64_t>(static_cast<uintptr_t>(static_cast<intptr_t>(value))), {}};
}

inline DocumentItem TextItem(int32_t type, const std::string& text)
{
    return {type, 0, text};
}

// The document's elements from the first on; leaves the cursor at the end.
inline std::vector<DocumentItem> ItemsOf(IGPDocument* document)
{
    std::vector<DocumentItem> items;
    if (document == nullptr)
        return items;
    for (document->MoveFirst(); !document->IsEnd(); document->MoveNext()) {
        const tagGPDocElement* element = document->GetCurrent();
        DocumentItem item{element->m_type, element->m_value, {}};
        if (element->m_type == kGPDocText || element->m_type == kGPDocFontFace ||
            element->m_type == kGPDocHighText) {
            // For texts the value is an address that differs between runs, so it is dropped. A
            // null text then compares equal to an empty one.
            item.value = 0;
            if (element->m_value != 0)
                item.text = reinterpret_cast<const char*>(element->m_value);
        }
        items.push_back(item);
    }
    return items;
}

// The bytes loaded from memory through a fresh document registry.
inline RefPtr<IGPDocument> LoadDocumentBytes(const std::string& bytes)
{
    // The registry ends with this function, so the document returned has to live without it. The
    // answer can be null, which ItemsOf turns into an empty list.
    RefPtr<CLQDocumentInstance> registry = RefPtr<CLQDocumentInstance>::Adopt(new CLQDocumentInstance());
    return RefPtr<IGPDocument>::Adopt(
        static_cast<IGPDocument*>(registry->LoadMemory(bytes.data(), static_cast<int64_t>(bytes.size()))));
}
