// String-array data over hostile bytes, against a plain model of the documented rules. The
// first bytes choose uniqueness, letter case, separator and suffix; then a stream of data is
// added as AddFromData reads it, and the rest drives adds, inserts, renames, removals and
// finds. After every step the array and the model hold the same items, and the written text
// is the items joined by the separator, then the suffix.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/support/TestMemoryStream.h"
#include "common/tables/CLQStringArray.h"
#include "support/FuzzCheck.h"

namespace {

void Check(bool condition, const char* what)
{
    FuzzCheck(condition, "string_array", what);
}

// The documented behaviour over a vector.
class Model
{
public:
    // Both switches are fixed for the model's life and must match the options the array is built
    // with, or the two drift apart.
    Model(bool unique, bool noCase) : m_unique(unique), m_noCase(noCase) {}

    // Answers the first match, comparing with Same, so letter case counts only when m_noCase is
    // off.
    int Find(const std::string& text) const
    {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (Same(m_items[i], text))
                return static_cast<int>(i);
        return -1;
    }
    // Containment compares exact bytes even when m_noCase is set. An empty text is contained in
    // the first item, so it answers 0, or -1 when there are no items.
    int FindContaining(const std::string& text) const
    {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].find(text) != std::string::npos)
                return static_cast<int>(i);
        return -1;
    }
    int Insert(int position, const std::string& text)
    {
        // With uniqueness on, a duplicate is not inserted and the position of the item already
        // there is the answer.
        const int existing = m_unique ? Find(text) : -1;
        if (existing >= 0)
            return existing;
        const int count = static_cast<int>(m_items.size());
        // A negative position appends and one past the end is pulled back. With three items, -1
        // and 7 both give 3, while 1 stays 1.
        const int at = position < 0 ? count : std::clamp(position, 0, count);
        m_items.insert(m_items.begin() + at, text);
        return at;
    }
    void AddSplit(const std::string& text, char separator)
    {
        size_t start = 0;
        // The loop runs one step past the last character, so the final piece is closed without a
        // trailing separator. Empty pieces are dropped: "a,,b" split at ',' adds "a" at 1, nothing
        // at 2 and "b" at 4.
        for (size_t at = 0; at <= text.size(); ++at) {
            if (at < text.size() && text[at] != separator)
                continue;
            if (at > start)
                (void)Insert(-1, text.substr(start, at - start));
            start = at + 1;
        }
    }
    bool Rename(int position, const std::string& text)
    {
        // A position outside the items changes nothing and still counts as success, so callers
        // that need a real item must check first.
        if (position < 0 || position >= static_cast<int>(m_items.size()))
            return true;
        // Find also sees the item being renamed, so in a unique model renaming an item to its own
        // text answers false. Without letter case, so does renaming "a" to "A".
        if (m_unique && Find(text) >= 0)
            return false;
        m_items[position] = text;
        return true;
    }
    void RemoveAt(int position)
    {
        // Positions out of range are ignored, which lets Step pass on the -1 of a failed Find.
        if (position >= 0 && position < static_cast<int>(m_items.size()))
            m_items.erase(m_items.begin() + position);
    }
    const std::vector<std::string>& Items() const { return m_items; }

private:
    bool Same(const std::string& a, const std::string& b) const
    {
        if (!m_noCase)
            return a == b;
        // Folds only ASCII A to Z; other bytes must match exactly.
        const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        // The sizes are compared first because std::equal takes its length from a alone and would
        // read past the end of a shorter b.
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
    }

    bool m_unique;
    bool m_noCase;
    // When m_unique is set, no two items are the same under Same; Insert and Rename both keep
    // this.
    std::vector<std::string> m_items;
};

// A text of the input as the array sees it: up to its first zero byte.
std::string Text(FuzzedDataProvider& input)
{
    // Going through c_str() cuts the text at the first zero byte. The temporary string lives until
    // the returned copy is made.
    return input.ConsumeRandomLengthString(12).c_str();
}

void CheckSame(CLQStringArray& array, const Model& model)
{
    // The count is checked first, so the loop asks the array only for positions it has.
    Check(array.GetCount() == static_cast<int>(model.Items().size()), "the count differs from the model's");
    for (size_t i = 0; i < model.Items().size(); ++i)
        Check(model.Items()[i] == array.GetAt(static_cast<int>(i)), "an item differs from the model's");
}

void Step(FuzzedDataProvider& input, CLQStringArray& array, Model& model)
{
    const int count = array.GetCount();
    // The range reaches past both ends: with three items it is -2 to 4. It holds at least four
    // values, so each step uses up at least one input byte while some remain, and the caller's
    // loop ends.
    const int position = input.ConsumeIntegralInRange<int>(-2, count + 1);
    const std::string text = Text(input);
    switch (input.ConsumeIntegralInRange<int>(0, 7)) {
    case 0:
        Check(array.Add(text.c_str()) == model.Insert(-1, text), "Add answered another position");
        break;
    case 1:
        // The model reads a negative position as append, but the array's Insert is expected to put
        // such an item at the front, so -2 is passed to the model as 0.
        Check(array.Insert(position, text.c_str()) == model.Insert(std::max(position, 0), text),
              "Insert answered another position");
        break;
    case 2:
        Check(array.Rename(position, text.c_str()) == model.Rename(position, text),
              "Rename answered otherwise");
        break;
    case 3: {
        const std::string newText = Text(input);
        const int found = model.Find(text);
        // The test of found is needed: Rename would answer true for -1, while RenameText must
        // answer false when no item has the old text.
        const bool renamed = found >= 0 && model.Rename(found, newText);
        Check(array.RenameText(text.c_str(), newText.c_str()) == renamed, "RenameText answered otherwise");
        break;
    }
    case 4:
        array.RemoveAt(position);
        model.RemoveAt(position);
        break;
    case 5:
        array.RemoveText(text.c_str());
        model.RemoveAt(model.Find(text));
        break;
    case 6:
        Check(array.Find(text.c_str(), BDFindMode::Equal) == model.Find(text),
              "Find answered another position");
        Check(array.Find(text.c_str(), BDFindMode::Contains) == model.FindContaining(text),
              "Find by containment answered another position");
        break;
    default:
        // The text's own first character is the separator, so that splits happen often: "abca"
        // adds just "bc".
        array.AddSplit(text.c_str(), text.empty() ? ',' : text[0]);
        model.AddSplit(text, text.empty() ? ',' : text[0]);
        break;
    }
    CheckSame(array, model);
}

// The separator goes between items only: "a" and "b" with separator "-" and suffix "!" give
// "a-b!", and no items give the suffix alone.
std::string Joined(const std::vector<std::string>& items, const std::string& separator,
                   const std::string& suffix)
{
    std::string text;
    for (size_t i = 0; i < items.size(); ++i)
        text += (i > 0 ? separator : "") + items[i];
    return text + suffix;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    // The order of these reads decides what each input byte means, so changing it changes what
    // saved inputs exercise.
    const bool unique = input.ConsumeBool();
    const bool noCase = input.ConsumeBool();
    const char separator = input.ConsumeIntegral<char>();
    const std::string joiner = Text(input);
    const std::string suffix = Text(input);
    RefPtr<CLQStringArray> array = MakeRef<CLQStringArray>(
        unique ? CLQStringArray::Uniqueness::Unique : CLQStringArray::Uniqueness::Any,
        noCase ? CLQStringArray::LetterCase::Insensitive : CLQStringArray::LetterCase::Sensitive,
        joiner.c_str(), suffix.c_str());
    Model model(unique, noCase);

    const std::string stored = input.ConsumeRandomLengthString(4096);
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(stored);
    Check(array->AddFromData(stream.Get(), separator), "AddFromData refused a readable stream");
    // The model sees the data up to its first zero byte, so AddFromData is expected to stop there
    // too. If the separator is itself zero, it never occurs in that text, which becomes one item.
    model.AddSplit(stored.c_str(), separator);
    CheckSame(*array, model);

    while (input.remaining_bytes() > 0)
        Step(input, *array, model);

    RefPtr<TestMemoryStream> output = TestMemoryStream::Create();
    array->WriteText(output.Get(), 0);
    // The output is joined with the array's own joiner, not with the separator that split the
    // incoming data.
    Check(output->GetBytes() == Joined(model.Items(), joiner, suffix),
          "the written text differs from the model's");
    return 0;
}
