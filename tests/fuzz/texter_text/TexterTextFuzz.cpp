// Texts of any bytes into a texter: the first bytes choose editable, rich, single-line,
// the prefix character and an insertion point; the rest is appended in two pieces, at the
// end and after an element in the middle, and then as a document of the elements the bytes
// spell. The plain text must give every text byte back (less the prefix characters), the
// copy the same text, and saving must begin, close and carry every character.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "GP/IGPDocument.h"
#include "common/text/CLQString.h"
#include "gui/richtext/document/CExTexter.h"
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

    texter.ResetElements();
    FuzzCheck(texter.IsEmpty() && TextOf(texter).empty(), kTarget, "reset kept the body");
    return 0;
}
