/*
 * Exercises CLQString, a growable character string whose capacity counts characters without the
 * terminator. Most checks pair the text with the stored length, and many compare the pointer from
 * GetText before and after a call, which shows whether the buffer was reused, replaced or left
 * alone. The recurring distinction is between a buffer made with Keep, which survives emptying and
 * takes new text that fits, and one made with Free, which is given up. Two tests let a buffer
 * outlive its string's hold on it and release it themselves with FreeAndNull. The table tests for
 * AssignText and AppendString share the helper Fill to reach their starting state.
 */
#include "common/text/CLQString.h"

#include "common/text/LQText.h"

#include <climits>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(CLQStringTest, NewStrings)
{
    CLQString empty;
    EXPECT_STREQ(empty.GetText(), "");
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetCapacity(), 0);

    CLQString sized(10, CLQString::Buffer::Free);
    EXPECT_EQ(sized.GetCapacity(), 10);
    EXPECT_EQ(sized.GetLength(), 0);
    EXPECT_TRUE(sized.IsEmpty());

    // A negative size counts as 0, and GetText must still return a terminated empty text rather
    // than null.
    CLQString negative(-5, CLQString::Buffer::Free);
    EXPECT_EQ(negative.GetCapacity(), 0);
    EXPECT_STREQ(negative.GetText(), "");

    CLQString source;
    source.Assign("abc");
    CLQString copy(source);
    EXPECT_STREQ(copy.GetText(), "abc");
    // Different pointers prove that the copy has a buffer of its own, so changing or destroying
    // one string cannot touch the other. Its capacity is exactly the 3 characters of "abc", with
    // no room for growth.
    EXPECT_NE(copy.GetText(), source.GetText());
    EXPECT_EQ(copy.GetCapacity(), 3);
    CLQString copyOfEmpty(empty);
    EXPECT_TRUE(copyOfEmpty.IsEmpty());
}

TEST(CLQStringTest, Insert)
{
    struct Case
    {
        const char* name;
        const char* start;
        const char* text;
        int length;
        int position;
        const char* expected;
    };
    // A length of 0 or -1 means the whole text up to its terminator, and a positive length is an
    // upper bound. So "xyz" with length 2 at position 1 of "ab" gives "a" + "xy" + "b", while
    // length 50 still stops after the two characters of "xy".
    const Case cases[] = {
        {"front", "ab", "x", 0, 0, "xab"},
        {"middle", "ab", "xy", -1, 1, "axyb"},
        {"end", "ab", "xy", 0, 2, "abxy"},
        {"part of the text", "ab", "xyz", 2, 1, "axyb"},
        {"length beyond the text's end", "ab", "xy", 50, 0, "xyab"},
        {"negative position clamps to the front", "ab", "x", 0, -1, "xab"},
        {"position beyond the end clamps to the end", "ab", "x", 0, 7, "abx"},
        {"null text", "ab", nullptr, 3, 0, "ab"},
        {"empty text", "ab", "", 0, 0, "ab"},
        {"into an empty string", "", "xy", 0, 0, "xy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLQString s;
        s.Assign(c.start);
        s.Insert(c.text, c.length, c.position);
        EXPECT_STREQ(s.GetText(), c.expected);
        // The stored length is held against strlen because a wrong count would not show in the
        // text itself; it would surface in a later append or insert.
        EXPECT_EQ(s.GetLength(), static_cast<int>(std::strlen(c.expected)));
    }
}

TEST(CLQStringTest, InsertIntThenInsertBuildsAPath)
{
    CLQString s;
    s.Assign("name");
    // The path is built from back to front, each piece going in at position 0: "name" becomes
    // "12name", then "/12name".
    s.InsertInt(12, 0);
    s.Insert("/", 0, 0);
    EXPECT_STREQ(s.GetText(), "/12name");
}

TEST(CLQStringTest, Appends)
{
    CLQString s;
    // Null and empty texts add nothing but still return the string, so the chain can go on.
    s.Append("ab").Append(nullptr).Append("");
    s += 'c';
    // Adding the character 0 changes nothing. If it were counted, the length would run ahead of
    // strlen and text appended later would lie hidden behind a terminator.
    s += '\0';
    s.AppendChar('d');
    s.AppendChar('\0');
    s.AppendWord(65535);
    // The magnitude of INT_MIN does not fit in an int, so a conversion that negates the number
    // first would overflow.
    s.AppendInt(INT_MIN);
    s.AppendText("xyz", 2);
    // As with Insert, length 0 takes all of "uvw", and the 9 in the next call stops at the end of
    // "rs".
    s.AppendText("uvw", 0);
    s.AppendText("rs", 9);
    EXPECT_STREQ(s.GetText(), "abcd65535-2147483648xyuvwrs");
    EXPECT_EQ(s.GetLength(), static_cast<int>(std::strlen(s.GetText())));
}

TEST(CLQStringTest, GrowthAddsRoom)
{
    CLQString s(10, CLQString::Buffer::Free);
    // Ten characters fill a capacity of 10 exactly without growth, because the terminator is not
    // part of the capacity.
    s.Append("abcdefghij");
    EXPECT_EQ(s.GetCapacity(), 10);
    s.Assign(nullptr);
    CLQString t(10, CLQString::Buffer::Free);
    t.Append("01234567890123456789");
    // Growth goes past what is needed: the text takes 20 characters and the new capacity is 256
    // more, so a run of short appends does not reallocate each time.
    EXPECT_EQ(t.GetCapacity(), 276);
    EXPECT_STREQ(t.GetText(), "01234567890123456789");
}

TEST(CLQStringTest, AssignReusesAKeptBuffer)
{
    CLQString s(8, CLQString::Buffer::Keep);
    const char* buffer = s.GetText();
    // Eight characters fill the kept buffer to its limit and two leave it mostly unused, both
    // without a new buffer. The later text has 15 characters, which 8 cannot hold, so the pointer
    // must change.
    s.Assign("abcdefgh");
    EXPECT_EQ(s.GetText(), buffer);
    s.Assign("xy");
    EXPECT_EQ(s.GetText(), buffer);
    EXPECT_STREQ(s.GetText(), "xy");
    EXPECT_EQ(s.GetLength(), 2);
    s.Assign("too long for it");
    EXPECT_NE(s.GetText(), buffer);
    EXPECT_STREQ(s.GetText(), "too long for it");

    CLQString plain;
    plain.Assign("abc");
    // Without Keep, assigning an empty text gives the buffer up, hence the capacity of 0 rather
    // than 3.
    plain.Assign("");
    EXPECT_TRUE(plain.IsEmpty());
    EXPECT_EQ(plain.GetCapacity(), 0);
}

TEST(CLQStringTest, Empty)
{
    CLQString kept(16, CLQString::Buffer::Keep);
    kept.Append("hello");
    const char* buffer = kept.GetText();
    kept.Empty();
    EXPECT_EQ(kept.GetText(), buffer);
    EXPECT_EQ(kept.GetLength(), 0);
    EXPECT_TRUE(kept.IsEmpty());
    // Emptying a kept buffer clears all of it, not just the first character: 16 characters of
    // capacity plus the terminator make the 17 bytes compared here.
    EXPECT_EQ(std::string(buffer, 17), std::string(17, '\0'));

    CLQString freed;
    freed.Append("hello");
    freed.Empty();
    EXPECT_EQ(freed.GetCapacity(), 0);
    EXPECT_STREQ(freed.GetText(), "");
}

TEST(CLQStringTest, TrimThenAppend)
{
    CLQString s;
    s.Assign("  ab  ");
    s.Trim(TrimMode::Both, " ");
    EXPECT_EQ(s.GetLength(), 2);
    // The append proves that Trim updated the stored length. With a stale length of 6 the "c"
    // would land behind the terminator and the text would still read "ab".
    s.Append("c");
    EXPECT_STREQ(s.GetText(), "abc");
}

TEST(CLQStringTest, RemoveHead)
{
    struct Case
    {
        const char* name;
        int count;
        const char* expected;
    };
    const Case cases[] = {
        {"some", 2, "cde"},        {"all", 5, ""}, {"more than all", 9, ""}, {"none", 0, "abcde"},
        {"negative", -3, "abcde"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLQString s;
        s.Assign("abcde");
        // Taken before the removal so that the bytes behind the shortened text can be inspected.
        // Removing 2 of 5 characters moves "cde" to the front and leaves two zero bytes at offsets
        // 3 and 4. The buffer has to stay in place even when all 5 characters go, since it is read
        // afterwards.
        const char* buffer = s.GetText();
        s.RemoveHead(c.count);
        EXPECT_STREQ(s.GetText(), c.expected);
        EXPECT_EQ(s.GetLength(), static_cast<int>(std::strlen(c.expected)));
        // The freed end is zero-filled.
        EXPECT_EQ(std::string(buffer + s.GetLength(), 5 - s.GetLength()),
                  std::string(5 - s.GetLength(), '\0'));
    }
}

TEST(CLQStringTest, Equals)
{
    // A string that was never given text equals nothing, not even an empty text. Callers who want
    // to know whether a string is empty use IsEmpty instead.
    CLQString none;
    EXPECT_FALSE(none.Equals(""));
    EXPECT_FALSE(none.Equals(nullptr));
    CLQString s;
    s.Assign("Abc");
    EXPECT_TRUE(s.Equals("Abc"));
    EXPECT_FALSE(s.Equals("abc"));
    EXPECT_FALSE(s.Equals(nullptr));
}

TEST(CLQStringTest, OwnTextIsSafe)
{
    CLQString s;
    s.Assign("abc");
    // The source is the string's own buffer, so releasing or clearing it before the copy would
    // lose the text.
    s.Assign(s.GetText());
    EXPECT_STREQ(s.GetText(), "abc");
    s.Append(s.GetText()); // grows: the old buffer is read before it is freed
    EXPECT_STREQ(s.GetText(), "abcabc");
    s.Append(s.GetText()); // fits: no growth
    EXPECT_STREQ(s.GetText(), "abcabcabcabc");
    // Length 0 takes everything from offset 9 to the end, which is "abc". It goes in behind the
    // first character: "a" + "abc" + "bcabcabcabc".
    s.Insert(s.GetText() + 9, 0, 1); // the tail moves over the text being inserted
    EXPECT_STREQ(s.GetText(), "aabcbcabcabcabc");

    CLQString kept(32, CLQString::Buffer::Keep);
    kept.Assign("hello");
    // Source and destination overlap, shifted by one character, inside a buffer that is kept. The
    // copy must cope with the overlap, and the buffer must not be cleared beforehand.
    kept.Assign(kept.GetText() + 1);
    EXPECT_STREQ(kept.GetText(), "ello");
}

TEST(CLQStringTest, ResetForgetsTheBuffer)
{
    CLQString s;
    s.Assign("owned elsewhere");
    // The pointer has to be taken before Reset, which drops the buffer without freeing it. From
    // then on the test owns the memory and releases it with FreeAndNull. The const_cast is needed
    // because GetText gives read-only access.
    char* buffer = const_cast<char*>(s.GetText());
    s.Reset();
    EXPECT_STREQ(s.GetText(), "");
    EXPECT_EQ(s.GetCapacity(), 0);
    EXPECT_STREQ(buffer, "owned elsewhere");
    FreeAndNull(buffer);
}

} // namespace

TEST(CLQStringTest, ConstructsFromTextAndCharacter)
{
    const CLQString text("abc");
    EXPECT_STREQ(text.GetText(), "abc");
    EXPECT_EQ(text.GetLength(), 3);
    EXPECT_EQ(text.GetCapacity(), 3);
    // A null text is treated as empty and leaves the capacity at 0.
    const CLQString none(static_cast<const char*>(nullptr));
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(none.GetCapacity(), 0);
    const CLQString one('x');
    EXPECT_STREQ(one.GetText(), "x");
    EXPECT_EQ(one.GetLength(), 1);
    EXPECT_EQ(one.GetCapacity(), 1);
    // The character 0 makes an empty string, not one of length 1, in line with appending it.
    const CLQString zero('\0');
    EXPECT_TRUE(zero.IsEmpty());
    EXPECT_EQ(zero.GetCapacity(), 0);
}

namespace {

// The text put into a string made with a buffer of the capacity, kept or not; a capacity
// of -1 leaves a string without a buffer (and the text must be empty).
void Fill(CLQString& s, const char* text, int capacity)
{
    // Emptying a string that does not keep its buffer releases it, which is how the state without
    // a buffer is reached. Appending a non-empty text afterwards would allocate one again.
    if (capacity < 0)
        s.Empty();
    s.Append(text);
}

TEST(CLQStringTest, AssignTextReusesAKeptBufferElseCopies)
{
    struct Case
    {
        const char* name;
        const char* before;
        int capacity; // -1: no buffer
        CLQString::Buffer buffer;
        const char* text;
        bool sameBuffer; // looked at when there was a buffer
        int capacityAfter;
    };
    // When the buffer is reused, the capacity stays at 8 whatever the text. When it is replaced,
    // the new capacity is exactly the length of the new text: 2 for "xy", 8 for "too long".
    // Assigning adds no spare room, unlike appending. A null text behaves like an empty one in
    // both modes.
    const Case cases[] = {
        {"kept buffer, shorter text", "abcdef", 8, CLQString::Buffer::Keep, "xy", true, 8},
        {"kept buffer, text as long as it", "ab", 8, CLQString::Buffer::Keep, "12345678", true, 8},
        {"kept buffer, longer text", "ab", 4, CLQString::Buffer::Keep, "too long", false, 8},
        {"kept buffer, empty text", "abc", 8, CLQString::Buffer::Keep, "", true, 8},
        {"kept buffer, null text", "abc", 8, CLQString::Buffer::Keep, nullptr, true, 8},
        {"free buffer, shorter text", "abcdef", 8, CLQString::Buffer::Free, "xy", false, 2},
        {"free buffer, empty text", "abc", 8, CLQString::Buffer::Free, "", false, 0},
        {"free buffer, null text", "abc", 8, CLQString::Buffer::Free, nullptr, false, 0},
        {"no buffer, text", "", -1, CLQString::Buffer::Free, "new", false, 3},
        {"no buffer, null text", "", -1, CLQString::Buffer::Free, nullptr, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLQString s(c.capacity < 0 ? 0 : c.capacity, c.buffer);
        Fill(s, c.before, c.capacity);
        const char* buffer = s.GetText();
        s.AssignText(c.text, CLQString::OldBuffer::Free);
        const char* expected = c.text != nullptr ? c.text : "";
        EXPECT_STREQ(s.GetText(), expected);
        EXPECT_EQ(s.GetLength(), static_cast<int>(std::strlen(expected)));
        if (c.capacity >= 0) {
            EXPECT_EQ(s.GetText() == buffer, c.sameBuffer);
        }
        EXPECT_EQ(s.GetCapacity(), c.capacityAfter);
    }
}

// A buffer whose ownership passed elsewhere is left alone; one that fits a kept buffer is
// still reused.
TEST(CLQStringTest, AssignTextForgetsABufferOwnedElsewhere)
{
    CLQString s;
    s.Assign("handed over");
    // Plays the part of the new owner. The string lets go of this pointer during the assignment,
    // so it must be saved first and freed here at the end.
    char* handedOver = const_cast<char*>(s.GetText());
    s.AssignText("new text", CLQString::OldBuffer::Forget);
    EXPECT_STREQ(s.GetText(), "new text");
    EXPECT_STREQ(handedOver, "handed over") << "the old buffer was freed or written";
    FreeAndNull(handedOver);

    CLQString kept(16, CLQString::Buffer::Keep);
    const char* buffer = kept.GetText();
    // Four characters fit into 16, so Forget makes no difference and the kept buffer is written
    // over in place. Forget alone therefore does not protect the contents of a kept buffer that is
    // large enough.
    kept.AssignText("fits", CLQString::OldBuffer::Forget);
    EXPECT_EQ(kept.GetText(), buffer);
    EXPECT_STREQ(kept.GetText(), "fits");

    // The text may lie in the buffer being forgotten.
    CLQString own;
    own.Assign("own text");
    char* ownBuffer = const_cast<char*>(own.GetText());
    // Offset 4 skips "own ", so the source is "text". It stays readable throughout because Forget
    // leaves the old block alive, and the test frees that block afterwards.
    own.AssignText(ownBuffer + 4, CLQString::OldBuffer::Forget);
    EXPECT_STREQ(own.GetText(), "text");
    EXPECT_NE(own.GetText(), ownBuffer);
    FreeAndNull(ownBuffer);
}

TEST(CLQStringTest, AssignFromCopiesTheOtherButNotItself)
{
    struct Case
    {
        const char* name;
        const char* target;
        const char* source;
        const char* expected;
    };
    const Case cases[] = {
        {"text over text", "old", "other text", "other text"},
        {"empty over text", "old", "", ""},
        {"text over empty", "", "other", "other"},
        {"empty over empty", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLQString target(c.target);
        const CLQString source(c.source);
        target.AssignFrom(source);
        EXPECT_STREQ(target.GetText(), c.expected);
        EXPECT_EQ(target.GetLength(), static_cast<int>(std::strlen(c.expected)));
        // An empty result need not have a buffer of its own, so the pointers are compared just for
        // non-empty texts.
        if (*c.expected != '\0') {
            EXPECT_NE(target.GetText(), source.GetText()) << "a copy of its own";
        }
        EXPECT_STREQ(source.GetText(), c.source);
    }

    CLQString self("itself");
    const char* buffer = self.GetText();
    // Assigning a string to itself must be a no-op. Giving up the old buffer first would destroy
    // the source as well.
    self.AssignFrom(self);
    EXPECT_EQ(self.GetText(), buffer);
    EXPECT_STREQ(self.GetText(), "itself");

    CLQString kept(32, CLQString::Buffer::Keep);
    const char* keptBuffer = kept.GetText();
    // The source is a temporary that is destroyed at the end of this statement, so the checks
    // below hold only if its text was copied. Its 20 characters fit into the 32 kept.
    kept.AssignFrom(CLQString("into the kept buffer"));
    EXPECT_EQ(kept.GetText(), keptBuffer);
    EXPECT_STREQ(kept.GetText(), "into the kept buffer");
}

TEST(CLQStringTest, AppendStringAppendsTheOthersText)
{
    struct Case
    {
        const char* name;
        const char* target;
        int capacity; // -1: no buffer
        const char* other;
        const char* expected;
    };
    const Case cases[] = {
        {"into room", "ab", 8, "cd", "abcd"},     {"growing", "ab", 2, "cdefgh", "abcdefgh"},
        {"into no buffer", "", -1, "xyz", "xyz"}, {"empty other", "ab", 2, "", "ab"},
        {"both empty", "", -1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A capacity of -1 marks a case without a buffer. It is turned into 0 here, and Fill then
        // sees the -1 and empties the string.
        CLQString target(c.capacity < 0 ? 0 : c.capacity, CLQString::Buffer::Free);
        Fill(target, c.target, c.capacity);
        const CLQString other(c.other);
        target.AppendString(other);
        EXPECT_STREQ(target.GetText(), c.expected);
        EXPECT_EQ(target.GetLength(), static_cast<int>(std::strlen(c.expected)));
        EXPECT_STREQ(other.GetText(), c.other);
    }

    CLQString self("abc");
    self.AppendString(self); // grows: the old buffer is read before it is freed
    EXPECT_STREQ(self.GetText(), "abcabc");
    self.AppendString(self); // fits in the room growth added
    EXPECT_STREQ(self.GetText(), "abcabcabcabc");
    EXPECT_EQ(self.GetLength(), 12);
}

TEST(CLQStringTest, LastCharIsReadAndReplaced)
{
    struct Case
    {
        const char* name;
        const char* text;
        char last;
        char replacement;
        const char* expected;
    };
    // Replacing the last character with 0 shortens the string, so "ab" becomes "a" with length 1.
    // On an empty string there is nothing to replace, and the call does not add the character
    // either. The high characters check that bytes above 0x7F pass through unchanged.
    const Case cases[] = {
        {"one character", "a", 'a', 'z', "z"},
        {"several", "path/", '/', '\\', "path\\"},
        {"empty", "", '\0', 'z', ""},
        {"the character 0 ends the text", "ab", 'b', '\0', "a"},
        {"high character", "a\xE9", '\xE9', '\xFF', "a\xFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLQString s(c.text);
        EXPECT_EQ(s.GetLastChar(), c.last);
        s.SetLastChar(c.replacement);
        EXPECT_STREQ(s.GetText(), c.expected);
        EXPECT_EQ(s.GetLength(), static_cast<int>(std::strlen(c.expected)));
        // The empty case is split off because the index strlen - 1 would lie outside the text.
        EXPECT_EQ(s.GetLastChar(), *c.expected != '\0' ? c.expected[std::strlen(c.expected) - 1] : '\0');
    }

    // A kept buffer emptied keeps its room but has no last character.
    CLQString kept(8, CLQString::Buffer::Keep);
    kept.Append("abc");
    kept.Empty();
    EXPECT_EQ(kept.GetLastChar(), '\0');
    // Whether there is a last character depends on the length, not on the presence of a buffer.
    // Here the buffer has room for 8 but the length is 0, so a write at length - 1 would fall in
    // front of it.
    kept.SetLastChar('x');
    EXPECT_STREQ(kept.GetText(), "");
    EXPECT_EQ(kept.GetLength(), 0);
}

} // namespace
