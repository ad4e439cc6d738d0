// Texts of any bytes into a texter: the first bytes choose editable, rich, single-line,
// the prefix character and an insertion point; the rest is appended in two pieces, at the
// end and after an element in the middle, and then as a document of the elements the bytes
// spell. The plain text must give every text byte back (less the prefix characters), the
// copy the same text, and saving must begin, close and carry every character. The texter is
// then laid out in every scan mode and overflow mode at a width the input gives, with pages
// on every other layout, drawn into a recording surface and hit-tested at points the input
// gives: a layout laid out again keeps its element count.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "GP/IGPDocument.h"
#include "GP/IGPTextPageProvider.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/text/CLQString.h"
#include "gui/richtext/document/CExTextLayoutRequest.h"
#include "gui/richtext/document/CExTextLiner.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/engines/CExTextSingleLine.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/support/RecordingSurface.h"
#include "gui/richtext/support/TableSurface.h"
#include "gui/richtext/support/TexterDoubles.h"
#include "support/FuzzCheck.h"

namespace {

constexpr char kTarget[] = "texter_text";

// The plain-text form of the text: every byte but the prefix character.
std::string PlainForm(const std::string& text, char prefix)
{
    std::string plain;
    for (const char c : text) {
        if (prefix == 0 || c != prefix)
            plain.push_back(c);
    }
    return plain;
}

std::string TextOf(CExTexter& texter)
{
    CLQString text;
    texter.GetTextOf(text);
    return std::string(text.GetText(), static_cast<size_t>(text.GetLength()));
}

// The plain text of the elements up to and including the element.
std::string TextUpTo(CExTexter& texter, CSGPEntity* last)
{
    CLQString text;
    for (CSGPEntity* at = texter.GetTerminator()->GetNext(); !texter.IsTerminator(at); at = at->GetNext()) {
        at->AppendText(text);
        if (at == last)
            break;
    }
    return std::string(text.GetText(), static_cast<size_t>(text.GetLength()));
}

// The element index places after the first row header: text goes into the body only.
CSGPEntity* BodyElementAt(CExTexter& texter, size_t index)
{
    CSGPEntity* at = texter.GetFirstRowHeader();
    for (size_t i = 0; i < index && !texter.IsLast(at); ++i)
        at = at->GetNext();
    return at;
}

size_t CountElements(CExTexter& texter)
{
    size_t count = 0;
    for (CSGPEntity* at = texter.GetTerminator()->GetNext(); !texter.IsTerminator(at); at = at->GetNext())
        ++count;
    return count;
}

// Elements of the document: a type byte, then a text up to the next byte 0x01 or a number byte.
void SpellDocument(const std::string& bytes, DocumentDouble& document, std::vector<std::string>& texts)
{
    texts.reserve(bytes.size());
    size_t at = 0;
    while (at < bytes.size()) {
        const auto type = static_cast<int32_t>(static_cast<unsigned char>(bytes[at++]) % 27);
        if (type == kGPDocFontFace || type == kGPDocText || type == kGPDocHighText) {
            const size_t end = bytes.find('\x01', at);
            texts.push_back(bytes.substr(at, end == std::string::npos ? std::string::npos : end - at));
            document.AddText(type, texts.back().c_str());
            at = end == std::string::npos ? bytes.size() : end + 1;
        } else if (type == kGPDocPicture) {
            document.AddNumber(type, 0);
        } else {
            document.AddNumber(type, at < bytes.size() ? static_cast<unsigned char>(bytes[at++]) : 0);
        }
    }
}

// Pages of a size and a step the input gives (zero and negative included).
class FuzzPages final : public IGPTextPageProvider
{
public:
    FuzzPages(int32_t size, int32_t step) : m_size(size), m_step(step) {}
    int32_t GetPageWidth() override { return m_size; }
    int32_t GetPageHeight() override { return m_size / 2; }
    void PlaceNextPage(int32_t* x, int32_t* y, int32_t* out) override
    {
        *x = m_step;
        *y = m_step * m_count;
        *out = 0;
        if (m_count < 1000)
            ++m_count;
    }
    void Begin() override { m_count = 0; }
    void End() override {}
    void NextPage() override {}
    void NextColumn() override {}
    void NewRow() override {}

private:
    int32_t m_size;
    int32_t m_step;
    int32_t m_count = 0;
};

void HitTest(CExTexter& texter, const uint8_t* data, size_t size)
{
    CExTextLiner* engine = texter.GetEngine();
    for (size_t i = 0; i + 1 < size && i < 8; i += 2) {
        const CGPPoint point(static_cast<int32_t>(data[i]) * 3 - 40,
                             static_cast<int32_t>(data[i + 1]) * 2 - 20);
        CEtDrawInfo record(CGPRect(), nullptr, nullptr, nullptr, 0, 0);
        engine->ElementAt(&texter, &point, &record);
        if (auto* single = dynamic_cast<CExTextSingleLine*>(engine); single != nullptr) {
            int32_t x = 0;
            single->HitTest(&texter, point, (i & 2) != 0, &x);
        }
    }
}

// Every scan mode with every overflow mode once, pages on every other layout.
void LayOutInEveryMode(CExTexter& texter, const uint8_t* data, size_t size)
{
    TableSurface measuring;
    const int32_t width = static_cast<int32_t>(data[2]) * 3 - 60;
    FuzzPages pages(width, static_cast<int32_t>(data[1]) - 128);
    CExTextScaleRecord scale;
    scale.pages = &pages;
    for (int mode = 0; mode < 16; ++mode) {
        if (auto* header = dynamic_cast<CExTextRowHeader*>(texter.GetFirstRowHeader()); header != nullptr)
            header->SetScanMode(mode);
        texter.SetOptionNibble(15 - mode);
        texter.SetMaxRows(mode == 3 ? 2 : (mode == 9 ? 1 : 0), (mode & 1) != 0);
        CExTextLayoutRequest request;
        request.availableWidth = width;
        request.availableHeight = mode == 4 ? 0u : static_cast<uint32_t>(data[0]) * 5;
        request.scale = (mode & 1) != 0 ? &scale : nullptr;
        request.surface = &measuring;
        texter.Layout(&measuring, &request, width);
        const size_t count = CountElements(texter);
        texter.Layout(&measuring, &request, width);
        FuzzCheck(CountElements(texter) == count, kTarget, "laying out again changed the elements");
        RecordingSurface recording;
        CGPFont4Edit font;
        CEtDrawInfo record(CGPRect(0, 0, width, static_cast<int32_t>(data[0])), nullptr, nullptr, nullptr,
                           static_cast<uint8_t>(mode), static_cast<uint8_t>(mode / 4));
        record.m_font = &font;
        texter.GetEngine()->Draw(&texter, &recording, &record);
        texter.GetEngine()->Draw(&texter, &recording, &record);
        HitTest(texter, data, size);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const uint8_t choice = data[0];
    const char prefix = static_cast<char>(data[1]);
    const uint8_t middle = data[2];
    std::string text;
    for (size_t i = 3; i < size; ++i) {
        if (data[i] != 0)
            text.push_back(static_cast<char>(data[i]));
    }
    CExTexter texter((choice & 1) != 0, (choice & 2) != 0, prefix);
    texter.SetSingleLine((choice & 4) != 0);
    const char kept = texter.GetPrefix();

    const std::string first = text.substr(0, text.size() / 2);
    const std::string second = text.substr(text.size() / 2);
    texter.AppendText(first.c_str(), 0);
    std::string expected = PlainForm(first, kept);
    FuzzCheck(TextOf(texter) == expected, kTarget, "appended text differs");

    CSGPEntity* point = BodyElementAt(texter, middle % CountElements(texter));
    const std::string before = TextUpTo(texter, point);
    texter.AppendTextElements(point, second.c_str(), nullptr, nullptr, 0);
    expected = before + PlainForm(second, kept) + expected.substr(before.size());
    FuzzCheck(TextOf(texter) == expected, kTarget, "inserted text differs");

    DocumentDouble document;
    std::vector<std::string> texts;
    SpellDocument(text, document, texts);
    texter.AddValueList(&document, 0);
    document.MoveFirst();
    for (; !document.IsEnd(); document.MoveNext()) {
        const tagGPDocElement* element = document.GetCurrent();
        if (element->m_type == kGPDocText)
            expected += PlainForm(reinterpret_cast<const char*>(element->m_value), kept);
    }
    FuzzCheck(TextOf(texter) == expected, kTarget, "document text differs");

    CExTexter copy(texter);
    FuzzCheck(TextOf(copy) == expected, kTarget, "copied text differs");

    CountingSaver saver;
    texter.SaveTo(&saver);
    FuzzCheck(saver.begins == 1 && saver.closes == 1, kTarget, "saving did not begin and close once");
    FuzzCheck(saver.textBytes >= expected.size(), kTarget, "saving lost characters");

    LayOutInEveryMode(texter, data, size);

    texter.ResetElements();
    FuzzCheck(texter.IsEmpty() && TextOf(texter).empty(), kTarget, "reset kept the body");
    return 0;
}
