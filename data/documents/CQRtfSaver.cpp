#include "data/documents/CQRtfSaver.h"

#include <charconv>
#include <cstdint>
#include <cstring>

// note [QRtf attributes]
// An attribute record is a kind and a pointer-sized value read by the kind's form:
//
//   | form   | value read as                | written as                          |
//   | text   | pointer to a UTF-8 text      | '"', the bytes unchanged, '"'       |
//   | short  | the low 16 bits, signed      | decimal, so 65535 is "-1"           |
//   | long   | the low 32 bits, signed      | decimal                             |
//   | flag   | the low 8 bits               | "1" when not zero, else "0"         |
//
// Texts are not escaped here: the caller hands them over escaped (the texter puts a
// backslash before each '"' and '\' of its runs), and escaping again would double it. The
// QRtf reader undoes the escapes.

namespace {

enum class QRtfForm : uint8_t
{
    None,
    Text,
    Short,
    Long,
    Flag,
};

struct QRtfAttributeForm
{
    const char* tag;
    QRtfForm form;
};

// Indexed by kind; kinds 23 and 24 have no form.
constexpr QRtfAttributeForm kQRtfForms[] = {
    {"", QRtfForm::None},     // 0
    {"ff", QRtfForm::Text},   // 1
    {"fs", QRtfForm::Short},  // 2
    {"fb", QRtfForm::Flag},   // 3
    {"fi", QRtfForm::Flag},   // 4
    {"fbc", QRtfForm::Text},  // 5
    {"fcc", QRtfForm::Long},  // 6
    {"ftc", QRtfForm::Long},  // 7
    {"fsc", QRtfForm::Long},  // 8
    {"fuc", QRtfForm::Long},  // 9
    {"fo", QRtfForm::Short},  // 10
    {"fu", QRtfForm::Short},  // 11
    {"fa", QRtfForm::Short},  // 12
    {"fae", QRtfForm::Text},  // 13
    {"fai", QRtfForm::Short}, // 14
    {"faa", QRtfForm::Flag},  // 15
    {"fap", QRtfForm::Short}, // 16
    {"fat", QRtfForm::Short}, // 17
    {"fas", QRtfForm::Short}, // 18
    {"faw", QRtfForm::Text},  // 19
    {"fac", QRtfForm::Text},  // 20
    {"fp", QRtfForm::Text},   // 21
    {"t", QRtfForm::Text},    // 22
    {"", QRtfForm::None},     // 23
    {"", QRtfForm::None},     // 24
    {"d", QRtfForm::Text},    // 25
};
constexpr int32_t kQRtfKindCount = static_cast<int32_t>(sizeof(kQRtfForms) / sizeof(kQRtfForms[0]));

constexpr char kQRtfTag[] = "qxv:rtf";
// The longest tag and a signed 32-bit number.
constexpr size_t kQRtfNumberRoom = 24;
// Texts up to this size go out in one write with their tag and quotes.
constexpr size_t kQRtfTextRoom = 256;

// The tag and a decimal number into buffer (room for the longest tag and an int32);
// answers the length.
size_t FormatQRtfNumber(char* buffer, size_t size, const char* tag, int32_t number)
{
    const size_t tagLength = std::strlen(tag);
    std::memcpy(buffer, tag, tagLength);
    const auto result = std::to_chars(buffer + tagLength, buffer + size, number);
    return static_cast<size_t>(result.ptr - buffer);
}

} // namespace

void CQRtfSaver::Begin()
{
    WriteBytes(kQRtfTag, sizeof(kQRtfTag) - 1);
}

void CQRtfSaver::WriteAttribute(const tagGPDocAttribute* attribute)
{
    if (attribute == nullptr || attribute->m_code < 0 || attribute->m_code >= kQRtfKindCount)
        return;
    const QRtfAttributeForm& form = kQRtfForms[attribute->m_code];
    const uintptr_t value = attribute->m_value;
    char buffer[kQRtfNumberRoom];
    switch (form.form) {
    case QRtfForm::None:
        return;
    case QRtfForm::Text:
        WriteText(form.tag, reinterpret_cast<const char*>(value));
        return;
    case QRtfForm::Short:
        WriteBytes(buffer, FormatQRtfNumber(buffer, sizeof(buffer), form.tag,
                                            static_cast<int16_t>(static_cast<uint16_t>(value))));
        return;
    case QRtfForm::Long:
        WriteBytes(buffer, FormatQRtfNumber(buffer, sizeof(buffer), form.tag,
                                            static_cast<int32_t>(static_cast<uint32_t>(value))));
        return;
    case QRtfForm::Flag:
        WriteBytes(buffer, FormatQRtfNumber(buffer, sizeof(buffer), form.tag,
                                            static_cast<uint8_t>(value) != 0 ? 1 : 0));
        return;
    }
}

void CQRtfSaver::WriteText(const char* tag, const char* text)
{
    const size_t tagLength = std::strlen(tag);
    const size_t textLength = text != nullptr ? std::strlen(text) : 0;
    char buffer[kQRtfTextRoom];
    std::memcpy(buffer, tag, tagLength);
    buffer[tagLength] = '"';
    // Most runs are short: one write instead of three.
    if (textLength <= sizeof(buffer) - tagLength - 2) {
        if (textLength > 0)
            std::memcpy(buffer + tagLength + 1, text, textLength);
        buffer[tagLength + 1 + textLength] = '"';
        WriteBytes(buffer, tagLength + textLength + 2);
        return;
    }
    WriteBytes(buffer, tagLength + 1);
    WriteBytes(text, textLength);
    WriteBytes("\"", 1);
}

void CQRtfSaver::Flush()
{
    if (ICOByteStream* output = GetOutput())
        output->Flush();
}

void CQRtfSaver::Close()
{
    if (ICOByteStream* output = GetOutput())
        output->Close(nullptr, COCloseAction::Keep);
}

void CQRtfSaver::WriteBytes(const char* bytes, size_t length)
{
    ICOByteStream* output = GetOutput();
    if (output == nullptr)
        return;
    // Write results are not examined: the saver has no way to report them. A text past
    // 4 GiB goes in pieces that fit the stream's 32-bit count.
    while (length > 0) {
        const size_t piece = length < UINT32_MAX ? length : UINT32_MAX;
        (void)output->Write(bytes, 1, static_cast<uint32_t>(piece));
        bytes += piece;
        length -= piece;
    }
}
