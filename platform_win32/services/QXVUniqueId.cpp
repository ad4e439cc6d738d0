/*
 * Writes an identifier as text in one of three encodings, or a "rand" text when there is no UUID.
 * Both paths establish that the whole text fits before they touch the buffer, then clear all of
 * it, so the bytes after the text are zero.
 */
#include "platform_win32/services/QXVUniqueId.h"

#include <cstdio>
#include <cstring>

#include "common/object/LQObjectId.h"
#include "common/text/LQByteEncoding.h"

// The base64 and base-32 forms use the domain without its top-level label.
#define QXV_SHORT_DOMAIN "qxvsoft"

namespace {

constexpr size_t kUuidBytes = 16;

const char* Domain(UniqueIdForm form)
{
    return form == UniqueIdForm::Hex ? QXV_OBJECT_DOMAIN : QXV_SHORT_DOMAIN;
}

size_t EncodedLength(UniqueIdForm form)
{
    switch (form) {
    case UniqueIdForm::Hex:
        return 2 * kUuidBytes;
    case UniqueIdForm::Base64:
        // 16 bytes are 128 bits; at 6 bits a character that takes 21.3, rounded up to 22 without
        // padding.
        return 22;
    case UniqueIdForm::Base32:
        // At 5 bits a character, 128 bits take 25.6, rounded up to 26.
        return 26;
    }
    return 0;
}

void Encode(UniqueIdForm form, const uint8_t* uuid, char* buffer, uint32_t size)
{
    switch (form) {
    case UniqueIdForm::Hex:
        BytesToHexLowFirst(uuid, kUuidBytes, buffer, size);
        return;
    case UniqueIdForm::Base64:
        Base64Encode(uuid, kUuidBytes, buffer, size, '-', Base64Padding::Omit, 0);
        return;
    case UniqueIdForm::Base32:
        BytesToBase32(uuid, kUuidBytes, buffer, size);
        return;
    }
}

} // namespace

const char* FormatUniqueId(UniqueIdForm form, const uint8_t* uuid, int random, char* buffer, uint32_t size)
{
    if (buffer == nullptr)
        return form == UniqueIdForm::Hex ? "unknown@" QXV_OBJECT_DOMAIN : "unknown@" QXV_SHORT_DOMAIN;
    if (uuid != nullptr) {
        // Equality fails as well, since the terminator needs one more byte: the Hex form needs a
        // size of at least 33.
        if (size <= EncodedLength(form))
            return nullptr;
        std::memset(buffer, 0, size);
        Encode(form, uuid, buffer, size);
        return buffer;
    }
    // Formatted in a local array first, so that a buffer too small for it stays untouched.
    char text[64];
    int length = std::snprintf(text, sizeof text, "rand%d@%s", random, Domain(form));
    if (length < 0 || static_cast<uint32_t>(length) >= size)
        return nullptr;
    std::memset(buffer, 0, size);
    // The terminator is not copied; it comes from the clearing above, as length is less than size
    // here.
    std::memcpy(buffer, text, static_cast<size_t>(length));
    return buffer;
}
