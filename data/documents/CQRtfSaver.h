#pragma once

#include <cstddef>

#include "data/documents/IGPDocumentSaverImpl.h"

// Writes a rich-text document in the system's own QRtf form: the tag "qxv:rtf", then per
// attribute its name directly followed by its value, with nothing between attributes. See
// note [QRtf attributes] in the .cpp. Results of the stream's writes are not examined.
class CQRtfSaver final : public IGPDocumentSaverImpl
{
public:
    using IGPDocumentSaverImpl::IGPDocumentSaverImpl;

    void Begin() override;
    // Kinds 23, 24 and those outside 1..25 write nothing; a null record writes nothing.
    void WriteAttribute(const tagGPDocAttribute* attribute) override;
    void Flush() override;
    // Closes the stream, keeping its mode and its file.
    void Close() override;

private:
    ~CQRtfSaver() override = default;

    // The tag, then the text (null: empty) between quotation marks.
    void WriteText(const char* tag, const char* text);
    void WriteBytes(const char* bytes, size_t length);
};
