/*
 * Tests CLQDocument as a list of typed elements with one cursor and an end marker, and as the
 * owner of what some elements point to. The list cases each run an edit on a new document and
 * compare the elements left with an expected list. Ownership is checked through heap texts, which
 * a leak checker would report, and through a picture's reference count. Whoever appends a text or
 * a picture gives it away, so the helpers make a new heap copy for each text.
 */
#include "resource/documents/CLQDocument.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/support/ReferenceCount.h"
#include "resource/documents/DocumentElements.h"
#include "resource/images/CLQImageData.h"

namespace {

char* HeapText(const char* text)
{
    // The copy has to come from the heap, as the document frees the texts it holds. A literal
    // passed directly would be freed as well.
    char* copy = static_cast<char*>(std::malloc(std::strlen(text) + 1));
    std::strcpy(copy, text);
    return copy;
}

void AppendItem(IGPDocument& document, int32_t type, uintptr_t value)
{
    // The element lives on this stack frame only, so Append has to copy its type and value;
    // keeping the address would leave it dangling.
    const tagGPDocElement element{type, value};
    document.Append(&element);
}

// Moves the cursor to the last element and answers it.
tagGPDocElement* LastElement(IGPDocument& document)
{
    // The loop runs until IsEnd, so the cursor finishes on the end marker, behind the element
    // whose pointer is returned. An empty document gives null.
    tagGPDocElement* last = nullptr;
    for (document.MoveFirst(); !document.IsEnd(); document.MoveNext())
        last = document.GetCurrent();
    return last;
}

TEST(CLQDocumentTest, IsADataObjectNamedIGPDocument)
{
    RefPtr<CLQDocument> document = MakeRef<CLQDocument>();
    EXPECT_STREQ(document->GetTypeName(), "IGPDocument");
    EXPECT_STREQ(document->GetSubName(), "");
    EXPECT_EQ(document->CreateIterator(), nullptr);
    EXPECT_NE(document->GetAttributes(), nullptr);
}

TEST(CLQDocumentTest, ListOperations)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. An ASSERT inside
        // one leaves only that lambda, and the checks after it still run.
        void (*edit)(IGPDocument&);
        std::vector<DocumentItem> expected;
    };
    const Case cases[] = {
        {"an empty document", [](IGPDocument&) {}, {}},
        {"Clear, then Append",
         [](IGPDocument& document) {
             AppendItem(document, kGPDocBold, 1);
             AppendItem(document, kGPDocText, reinterpret_cast<uintptr_t>(HeapText("gone")));
             // Clear has to free the text and leave the list ready for the Append that follows.
             document.Clear();
             AppendItem(document, kGPDocFontSize, 12);
         },
         {NumberItem(kGPDocFontSize, 12)}},
        {"removing the last element, then Append",
         [](IGPDocument& document) {
             AppendItem(document, kGPDocBold, 1);
             AppendItem(document, kGPDocText, reinterpret_cast<uintptr_t>(HeapText("last")));
             // With the last element gone, the next Append must link behind the one before it, not
             // behind the removed one.
             document.Remove(LastElement(document));
             AppendItem(document, kGPDocFontSize, 9);
         },
         {NumberItem(kGPDocBold, 1), NumberItem(kGPDocFontSize, 9)}},
        {"removing an element in the middle",
         [](IGPDocument& document) {
             AppendItem(document, kGPDocBold, 1);
             AppendItem(document, kGPDocFontFace, reinterpret_cast<uintptr_t>(HeapText("Sans")));
             AppendItem(document, kGPDocBold, 0);
             document.MoveFirst();
             // One step from the first of three elements puts the cursor on the middle one, which
             // is then removed while the cursor stands on it.
             document.MoveNext();
             document.Remove(document.GetCurrent());
         },
         {NumberItem(kGPDocBold, 1), NumberItem(kGPDocBold, 0)}},
        {"Remove of null and of the end marker",
         [](IGPDocument& document) {
             AppendItem(document, kGPDocBold, 1);
             document.Remove(nullptr);
             // Called for its effect on the cursor, which it leaves at the end; the result isn't
             // needed.
             LastElement(document);
             ASSERT_TRUE(document.IsEnd());
             // At the end GetCurrent answers the marker itself. Remove has to ignore it, or the
             // list would lose its end.
             document.Remove(document.GetCurrent());
             document.Append(nullptr);
         },
         {NumberItem(kGPDocBold, 1)}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        RefPtr<CLQDocument> document = MakeRef<CLQDocument>();
        item.edit(*document);
        // The edits leave the cursor in different places, so it is set back before IsEnd can tell
        // whether the document is empty.
        document->MoveFirst();
        EXPECT_EQ(document->IsEnd(), item.expected.empty());
        EXPECT_EQ(ItemsOf(document.Get()), item.expected);
    }
}

TEST(CLQDocumentTest, AppendLeavesTheCursorWhereItWas)
{
    RefPtr<CLQDocument> document = MakeRef<CLQDocument>();
    AppendItem(*document, kGPDocBold, 1);
    document->MoveFirst();
    AppendItem(*document, kGPDocBold, 0);
    // The element under the cursor is still the first, and the one appended meanwhile is reached
    // by the next step.
    EXPECT_EQ(document->GetCurrent()->m_value, 1u);
    document->MoveNext();
    EXPECT_EQ(document->GetCurrent()->m_value, 0u);
    document->MoveNext();
    EXPECT_TRUE(document->IsEnd());
}

// The texts of text runs, font faces and high characters go with the document
// (LeakSanitizer checks), as does a picture's reference; values of other types are not
// freed (a wild pointer value would crash).
TEST(CLQDocumentTest, OwnsTheTextsAndThePicturesOfItsElementsOnly)
{
    RefPtr<CLQDocument> document = MakeRef<CLQDocument>();
    static char kept[] = "not the document's";
    RefPtr<CLQImageData> picture = MakeRef<CLQImageData>(2, 2, 0u);
    IGPBitmap* given = picture.Get();
    given->AddRef(); // the document's reference
    AppendItem(*document, kGPDocText, reinterpret_cast<uintptr_t>(HeapText("run")));
    AppendItem(*document, kGPDocFontFace, reinterpret_cast<uintptr_t>(HeapText("Serif")));
    AppendItem(*document, kGPDocHighText, reinterpret_cast<uintptr_t>(HeapText("\xC4\xE3")));
    AppendItem(*document, kGPDocNumber, reinterpret_cast<uintptr_t>(kept));
    AppendItem(*document, kGPDocPicture, reinterpret_cast<uintptr_t>(given));
    // A picture or text of value 0 is a valid element: it keeps its place in the list, and there
    // is nothing to release for it.
    AppendItem(*document, kGPDocPicture, 0);
    AppendItem(*document, kGPDocText, 0);
    EXPECT_EQ(ItemsOf(document.Get()).size(), 7u);
    // One reference is the test's own and the other was given to the document; Append itself adds
    // none.
    EXPECT_EQ(ReferenceCountOf(picture.Get()), 2);
    document->Clear();
    EXPECT_EQ(ReferenceCountOf(picture.Get()), 1) << "the document's reference went with its element";
    // Left in the document so that its destructor, and not Clear, has to free this text.
    AppendItem(*document, kGPDocText, reinterpret_cast<uintptr_t>(HeapText("freed with the document")));
}

} // namespace
