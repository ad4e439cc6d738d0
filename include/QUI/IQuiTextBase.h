#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiTextX.h"

// The text kinds ("edit", "static"). Results: 0 done, -1 refused (a null argument, no text
// widget or engine). The user-interface thread only. The order of the operations is part
// of the contract between separately built libraries.
class IQuiTextBase : public IQuiTextX
{
public:
    // Encodings of EncodeText and SaveTextFile (the byte-order mark's kinds).
    static constexpr int32_t kEncodingNone = 0; // UTF-8 as it stands
    static constexpr int32_t kEncodingUtf16BigEndian = 1;
    static constexpr int32_t kEncodingUtf16LittleEndian = 2;
    static constexpr int32_t kEncodingUtf32BigEndian = 3;
    static constexpr int32_t kEncodingUtf32LittleEndian = 4;
    static constexpr int32_t kEncodingUtf8 = 5;

    // Writes the UTF-8 text converted to the encoding into the caller's buffer of size bytes,
    // followed by one zero unit of the encoding, and answers the buffer; null (buffer
    // untouched) for a null argument, an unknown encoding or a buffer too small.
    virtual const char* EncodeText(char* buffer, uint32_t size, int32_t encoding, const char* text) = 0;
    // Copied into the text widget.
    virtual int32_t SetText(const char* text) = 0;
    // A path id is a name the toolkit's resource manager resolves in its documents folder
    // (a name holding ':' is a path as given).
    // Writes the text, converted to the encoding, as the whole file the path id names. The
    // file is not opened when the id does not resolve or the conversion fails; a short
    // write leaves the file as written.
    virtual void SaveTextFile(const char* pathId, int32_t encoding, const char* text) = 0;
    // Sets the whole file the path id names as the text; the text stays when the id does
    // not resolve, the file does not open or cannot be held.
    virtual void LoadTextFile(const char* pathId) = 0;
    virtual bool IsMultiLine() = 0;
    virtual void SetMultiLine(bool multiLine) = 0;
    // Bit 6 of the engine's option word.
    virtual bool GetTexterFlag() = 0;
    virtual void SetTexterFlag(bool set) = 0;
    // The first paragraph header's value query (0 for a first header); 0 without engine.
    virtual int32_t GetParagraphInfo() = 0;
    // The first paragraph header's bullet type (0 none; the low byte is kept): the setter
    // answers the old type, -1 without a text engine. The value asked of a plain first
    // header is answered unchanged; 0 for a rich one or without an engine.
    virtual int32_t SetParagraphValue(int32_t value) = 0;
    virtual int32_t GetParagraphValue() = 0;
    virtual int32_t GetParagraphValueAt(int32_t value) = 0;
    // Replace any password marking: the whole text is shown as the image (borrowed; the
    // engine keeps a reference) or as the character text (copied).
    virtual int32_t SetPasswordImage(IGPImage* image) = 0;
    virtual int32_t SetPasswordChar(const char* text) = 0;
    virtual void ClearPassword() = 0;
    // The engine's default font, borrowed while the engine keeps its font packet.
    virtual CGPFont* GetFont() = 0;
    // The text widget's style sheet takes the style (borrowed; the sheet keeps a reference;
    // null clears it); -1 when the widget keeps no style sheet.
    virtual int32_t SetFontStyle(IGPFontStyle* style) = 0;
    // The engine's default font packet back to the toolkit's default text font.
    virtual int32_t ResetFont() = 0;

protected:
    ~IQuiTextBase() = default;
};
