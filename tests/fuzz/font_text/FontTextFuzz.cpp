// The font text form with hostile faces and attribute values: a font is built from the
// input through its setters (faces are texts of the input), copied, merged and written
// into a buffer of a size the input chooses. The text must fit that buffer, terminated.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "common/graphics/CGPFont.h"
#include "support/FuzzCheck.h"

namespace {

// Reads the input in a fixed order: two faces, the mask, then one value for each setter that runs.
// When the input runs out the provider gives empty texts and zeros, so the remaining setters are
// skipped.
void SetAttributes(FuzzedDataProvider& input, CGPFont& font)
{
    font.SetFace(input.ConsumeRandomLengthString(300).c_str());
    font.SetFace2(input.ConsumeRandomLengthString(300).c_str());
    const uint32_t present = input.ConsumeIntegral<uint32_t>(); // which setters run
    const auto value = [&input] { return input.ConsumeIntegral<int32_t>(); };
    using Setter = void (*)(CGPFont&, int32_t);
    // An entry's position is its bit in the mask: 0x5 runs SetSize and SetItalic. Moving an entry
    // changes what saved inputs mean, and the 32-bit mask limits the table to 32 entries. The
    // casts keep the low bits, so a value of 300 sets the size to 44.
    static const Setter kSetters[] = {
        [](CGPFont& f, int32_t v) { f.SetSize(static_cast<uint8_t>(v)); },
        [](CGPFont& f, int32_t v) { f.SetBold((v & 1) != 0); },
        [](CGPFont& f, int32_t v) { f.SetItalic((v & 1) != 0); },
        [](CGPFont& f, int32_t v) { f.SetAequilate((v & 1) != 0); },
        [](CGPFont& f, int32_t v) { f.SetTransparentBack((v & 1) != 0); },
        [](CGPFont& f, int32_t v) { f.SetBackColor(static_cast<uint32_t>(v)); },
        [](CGPFont& f, int32_t v) { f.SetTextColor(static_cast<uint32_t>(v)); },
        [](CGPFont& f, int32_t v) { f.SetCoverColor(static_cast<uint32_t>(v)); },
        [](CGPFont& f, int32_t v) { f.SetUnderline(v); },
        [](CGPFont& f, int32_t v) { f.SetStrikeOut(v); },
        [](CGPFont& f, int32_t v) { f.SetAngle(v); },
        [](CGPFont& f, int32_t v) { f.SetScaleX(static_cast<uint8_t>(v)); },
        [](CGPFont& f, int32_t v) { f.SetScaleY(static_cast<uint8_t>(v)); },
        [](CGPFont& f, int32_t v) { f.SetInterval(static_cast<int8_t>(v)); },
        [](CGPFont& f, int32_t v) { f.SetShowStyle(v); },
        [](CGPFont& f, int32_t v) { f.SetShadow(v, v >> 16); },
        [](CGPFont& f, int32_t v) { f.SetCarve(v, v >> 8, static_cast<uint32_t>(v) * 2654435761u); },
        [](CGPFont& f, int32_t v) { f.SetUnderlineColor(static_cast<uint32_t>(v)); },
        [](CGPFont& f, int32_t v) { f.SetStrikeOutColor(static_cast<uint32_t>(v)); },
    };
    for (size_t i = 0; i < std::size(kSetters); ++i) {
        // A value is consumed only for a setter that runs, so a clear bit costs no input.
        if ((present >> i) & 1)
            kSetters[i](font, value());
    }
}

void CheckWrittenText(const CGPFont& font, size_t size)
{
    // The heap block has exactly the given size, so a sanitizer build reports a write even one
    // byte past it. Size 0 passes a null buffer, and then only the call itself is tried.
    std::unique_ptr<char[]> buffer(size > 0 ? new char[size] : nullptr);
    const char* text = font.WriteText(buffer.get(), size);
    if (size == 0)
        return;
    FuzzCheck(text == buffer.get(), "font_text", "the text form was not written into the buffer");
    // The search is bounded by the size; strlen would itself run past a text with no terminator.
    FuzzCheck(std::memchr(buffer.get(), '\0', size) != nullptr, "font_text",
              "the text form is not terminated");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    // Faces of up to 300 characters each can exceed the smaller sizes, so both roomy and cramped
    // buffers are tried.
    const size_t bufferSize = input.ConsumeIntegralInRange<size_t>(0, 1024);
    CGPFont font;
    SetAttributes(input, font);
    CGPFont layered;
    SetAttributes(input, layered);
    // Only the second font is handed over for change. The first is passed as the source and is
    // copied and compared afterwards.
    font.MergeInto(&layered);
    CGPFont copy(font);
    FuzzCheck(copy.IsEqual(&font), "font_text", "a copy differs from its font");
    // The clone is a new object owned here, and it is taken from the merged font, so merged
    // attributes have to survive cloning too.
    std::unique_ptr<CGPFont> clone(layered.Clone());
    FuzzCheck(clone && clone->IsEqual(&layered), "font_text", "a clone differs from its font");
    CheckWrittenText(font, bufferSize);
    CheckWrittenText(layered, bufferSize);
    CheckWrittenText(copy, bufferSize);
    return 0;
}
