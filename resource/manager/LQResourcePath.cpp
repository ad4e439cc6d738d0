#include "resource/manager/LQResourcePath.h"

#include <cstring>

// note [resource paths]
// BuildResourcePath (kind, name, qualifier):
//   1. a name holding ':' anywhere is answered as it stands;
//   2. root;
//   3. the kind folder and '/', for kinds 1-6;
//   4. the sub-folder and '/', when one is set and the qualifier does not begin with '.';
//   5. the qualifier and '/', when it is not empty and does not begin with '.';
//   6. the name.
// So the qualifier "." means "the kind folder only". Only the name is tested for ':': a
// root such as C:/app/ holds one itself.

const char* GetResourceKindFolder(ResourceKind kind)
{
    static const char* const kFolders[] = {
        "Resource/Strings", "Resource/Bitmaps",   "Resource/Vectors",
        "Resource/Voices",  "Resource/Documents", "Resource/Forms",
    };
    const auto index = static_cast<int32_t>(kind) - 1;
    return index >= 0 && index < 6 ? kFolders[index] : nullptr;
}

bool JoinResourcePath(char* buffer, const char* const* parts, size_t count)
{
    size_t total = 0;
    for (size_t index = 0; index < count; ++index)
        total += parts[index] != nullptr ? std::strlen(parts[index]) : 0;
    if (buffer == nullptr || total > kResourcePathLimit)
        return false;
    char* out = buffer;
    for (size_t index = 0; index < count; ++index) {
        if (parts[index] == nullptr)
            continue;
        const size_t length = std::strlen(parts[index]);
        std::memcpy(out, parts[index], length);
        out += length;
    }
    *out = '\0';
    return true;
}

const char* BuildResourcePath(ResourceKind kind, const char* name, char* buffer, const char* qualifier,
                              const char* root, const char* subFolder)
{
    if (name == nullptr)
        return nullptr;
    if (std::strchr(name, ':') != nullptr)
        return name;
    const char* folder = GetResourceKindFolder(kind);
    const bool dotted = qualifier != nullptr && qualifier[0] == '.';
    const bool withSub = subFolder != nullptr && *subFolder != '\0' && !dotted;
    const bool withQualifier = qualifier != nullptr && *qualifier != '\0' && !dotted;
    const char* const parts[] = {
        root,
        folder,
        folder != nullptr ? "/" : nullptr,
        withSub ? subFolder : nullptr,
        withSub ? "/" : nullptr,
        withQualifier ? qualifier : nullptr,
        withQualifier ? "/" : nullptr,
        name,
    };
    return JoinResourcePath(buffer, parts, sizeof parts / sizeof parts[0]) ? buffer : nullptr;
}
