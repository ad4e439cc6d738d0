/*
 * Checks which text elements the library registers at load and what the registry makes of the
 * numbers it is given. Each entry is kept under its kind number written as decimal text. Creation
 * takes that kind and four 32-bit words, which form two 64-bit values with the low word first. The
 * tests compare the order of the keys, the class made for each kind, kinds that make nothing, and
 * how single elements read their words.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QXV/IQXVObjectIterator.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/registry/CExTextDynamicObjs.h"

namespace {

// Returns copies of the keys in the order in which they were registered.
std::vector<std::string> RegisteredElementKeys()
{
    std::vector<std::string> keys;
    IQXVObjectIterator* names = GetElementRegistry()->GetEntries()->CreateOrderedIterator();
    for (names->First(0); !names->IsEnd(0); names->Next())
        keys.emplace_back(static_cast<const char*>(names->GetCurrent()));
    // The iterator is a raw pointer that the caller must give back; the keys were copied out
    // before, so they stay valid.
    names->Destroy();
    return keys;
}

// Words a and b are the low and high half of the first value, c and d those of the second. Left at
// 0 they ask for the neutral element. The returned pointer owns the element, and is null for a
// kind without an entry.
std::unique_ptr<CExTextElement> MakeElement(int32_t kind, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0,
                                            uint32_t d = 0)
{
    return std::unique_ptr<CExTextElement>(GetElementRegistry()->CreateElement(kind, a, b, c, d));
}

// Usable as a plain function pointer, so a table row can name the class it expects.
template <typename Element> bool IsElement(CExTextElement* element)
{
    return dynamic_cast<Element*>(element) != nullptr;
}

} // namespace

// The library's load registered the font attribute elements in its fixed order.
TEST(ElementRegistrationsTest, LoadRegistersTheFontElementsInOrder)
{
    // The order is that of registration and not of the numbers, and the numbers 10 and 11 are
    // absent.
    const std::vector<std::string> expected = {"6",  "7", "9", "8", "18", "13", "14", "12", "15", "17",
                                               "16", "1", "2", "3", "5",  "20", "4",  "19", "21"};
    EXPECT_EQ(RegisteredElementKeys(), expected);
}

TEST(ElementRegistrationsTest, KindsMakeTheirNeutralElements)
{
    struct Case
    {
        int32_t kind;
        bool (*made)(CExTextElement*);
        int64_t value;
    };
    const Case cases[] = {
        {1, &IsElement<CExFontFace>, 0},
        {2, &IsElement<CExFontSize>, 0},
        {3, &IsElement<CExFontColorBack>, 0},
        {4, &IsElement<CExFontColorText>, 0},
        {5, &IsElement<CExFontColorCover>, 0},
        {6, &IsElement<CExFontBold>, 0},
        {7, &IsElement<CExFontItalic>, 0},
        {8, &IsElement<CExFontAequilate>, 0},
        {9, &IsElement<CExFontUnderline>, 0},
        {12, &IsElement<CExFontScale>, 0},
        {13, &IsElement<CExFontInterval>, 0},
        {14, &IsElement<CExFontPosition>, 0},
        {15, &IsElement<CExFontScript>, 0},
        {16, &IsElement<CExFontShowStyle>, 0},
        {17, &IsElement<CExFontShadow>, 0},
        {18, &IsElement<CExFontCarve>, 0},
        {19, &IsElement<CExFontColorUnderline>, 0},
        {20, &IsElement<CExFontColorStrikeOut>, 0},
        {21, &IsElement<CExFontParsingEat>, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<CExTextElement> element = MakeElement(c.kind);
        ASSERT_NE(element, nullptr);
        EXPECT_TRUE(c.made(element.get()));
        EXPECT_EQ(element->GetKind(), c.kind);
        // Kind 1 carries texts and not a number, so its 0 in the table is never compared.
        if (c.kind != 1) {
            EXPECT_EQ(element->GetValue(), c.value);
        }
    }
}

TEST(ElementRegistrationsTest, KindsWithoutAnEntryMakeNothing)
{
    for (const int32_t kind : {0, 10, 11, 22, 23, 25, 36, -1, 0x10006}) {
        SCOPED_TRACE(kind);
        // 0x10006 reads as kind 6 in 16 bits, as the key is formed.
        const bool registered = kind == 0x10006;
        // Cut to 16 bits, 0x10006 leaves 6, which has an entry, while -1 stays -1 and finds none.
        EXPECT_EQ(MakeElement(kind) != nullptr, registered);
    }
    char key[CExTextDynamicObjs::kKeySize] = {};
    EXPECT_STREQ(CExTextDynamicObjs::FormatKey(21, key), "21");
    EXPECT_STREQ(CExTextDynamicObjs::FormatKey(-3, key), "-3");
}

TEST(ElementRegistrationsTest, ValuesReachTheElement)
{
    // 50 arrives through the first word and 80 through the third; the high words stay 0.
    std::unique_ptr<CExTextElement> scale = MakeElement(12, 50, 0, 80, 0);
    EXPECT_EQ(scale->GetValue(), 50);
    EXPECT_EQ(scale->GetValue2(), 80);

    std::unique_ptr<CExTextElement> back = MakeElement(3, 0xff00ff00U, 0, 1, 0);
    EXPECT_EQ(back->GetValue(), 0xff00ff00U);
    EXPECT_EQ(back->GetValue2(), 1);
    // The same third word as before, but with 1 in the fourth the second value reads 0 instead of
    // 1.
    std::unique_ptr<CExTextElement> opaque = MakeElement(3, 7, 0, 1, 1);
    EXPECT_EQ(opaque->GetValue2(), 0);

    std::unique_ptr<CExTextElement> bold = MakeElement(6, 0, 1, 0, 0);
    EXPECT_EQ(bold->GetValue(), 1); // the flag reads both words of the first value
    // 300 comes back as 300 - 256 = 44, so only the low eight bits of the size are kept.
    std::unique_ptr<CExTextElement> size = MakeElement(2, 300, 0, 0, 0);
    EXPECT_EQ(size->GetValue(), 44);

    // Of 0x0405 only the upper byte, 4, is reported as the value.
    std::unique_ptr<CExTextElement> carve = MakeElement(18, 0x0405, 0, 0xff0000ffU, 0);
    EXPECT_EQ(carve->GetValue(), 4);

    // Texts travel as pointer-sized values split into the low and high words.
    const char* face = "Arial";
    const char* face2 = "Symbol";
    // Widened to 64 bits first, because shifting a 32-bit pointer value by 32 would be undefined.
    const auto first = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(face));
    const auto second = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(face2));
    std::unique_ptr<CExTextElement> named =
        MakeElement(1, static_cast<uint32_t>(first), static_cast<uint32_t>(first >> 32),
                    static_cast<uint32_t>(second), static_cast<uint32_t>(second >> 32));
    auto* faceElement = dynamic_cast<CExFontFace*>(named.get());
    ASSERT_NE(faceElement, nullptr);
    EXPECT_STREQ(faceElement->GetFace(), "Arial");
    EXPECT_STREQ(faceElement->GetFace2(), "Symbol");
    EXPECT_NE(faceElement->GetFace(), face); // a copy of its own
}
