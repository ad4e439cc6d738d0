/*
 * Checks copying between a pixel buffer and separate pieces, above all how rectangles are clipped.
 * The fixture puts a CGPPixelPieces directly over its own 6 x 4 buffer, so a test can write pixels
 * there, call a method and read the result back through Rows or the piece's pixels. Pixels hold
 * character codes, which lets a clipped copy be read as text.
 */
#include "gui/painting/pieces/CGPPixelPieces.h"

#include <cstdint>
#include <string>
#include <vector>

#include "GP/IGPPieceDatas.h"
#include "common/graphics/CGPRectList.h"
#include "common/object/RefPtr.h"
#include "gui/painting/pieces/CGPPieceData.h"

#include <gtest/gtest.h>

namespace {

// A 6 x 4 buffer of '.' with the pieces over it; pixels are printed as characters.
class CGPPixelPiecesTest : public testing::Test
{
protected:
    // Each row gives 6 characters and a '/', so pixel (x, y) stands at position y * 7 + x of the
    // text.
    std::string Rows() const
    {
        std::string text;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x)
                text += static_cast<char>(buffer[y * 6 + x]);
            text += '/';
        }
        return text;
    }
    // A piece of the given size whose pixels are 'a', 'b', 'c' ... row after row.
    static RefPtr<IGPPieceData> Lettered(int width, int height)
    {
        // Adopt takes over the reference that Create returns, without adding one.
        RefPtr<IGPPieceData> piece = RefPtr<IGPPieceData>::Adopt(CGPPieceData::Create(width, height));
        for (int i = 0; i < width * height; ++i)
            piece->GetPixels()[i] = static_cast<uint32_t>('a' + i);
        return piece;
    }

    // The buffer must be declared before pieces, whose initializer takes its data pointer. Its
    // storage must also stay put, so tests refill it in place and do not resize it.
    std::vector<uint32_t> buffer = std::vector<uint32_t>(24, '.');
    CGPPixelPieces pieces{buffer.data(), 6, 4};
};

TEST_F(CGPPixelPiecesTest, GetPieceClampsToTheBuffer)
{
    buffer[1 * 6 + 0] = 'x';
    buffer[2 * 6 + 1] = 'y';
    IGPPieceData* out = reinterpret_cast<IGPPieceData*>(0xDEADBEEF);
    // Clipped to the buffer this is (0, 1, 2, 3), so the piece is 2 x 2: 'x' is its first pixel
    // and 'y' its last.
    CGPRect rect(-3, 1, 2, 3);
    pieces.GetPiece(&rect, &out);
    RefPtr<IGPPieceData> piece = RefPtr<IGPPieceData>::Adopt(out);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->GetWidth(), 2);
    EXPECT_EQ(piece->GetHeight(), 2);
    EXPECT_EQ(std::vector<uint32_t>(piece->GetPixels(), piece->GetPixels() + 4),
              (std::vector<uint32_t>{'x', '.', '.', 'y'}));

    // The first rectangle starts right of the buffer, the second has no width and the third is
    // inverted; each must give null.
    const CGPRect outside[] = {{6, 0, 9, 4}, {2, 2, 2, 3}, {3, 3, 1, 1}};
    for (const CGPRect& r : outside) {
        // The bogus pointer is set again before each call, so a null afterwards proves that the
        // method wrote it.
        out = reinterpret_cast<IGPPieceData*>(0xDEADBEEF);
        pieces.GetPiece(&r, &out);
        EXPECT_EQ(out, nullptr);
    }
    pieces.GetPiece(nullptr, &out);
    EXPECT_EQ(out, nullptr);
}

// The piece's own width is the row length, and only the part of the rectangle inside
// both the buffer and the piece is written.
TEST_F(CGPPixelPiecesTest, SetPieceWritesWherePieceRectangleAndBufferOverlap)
{
    struct Case
    {
        const char* name;
        CGPRect rect;
        int width, height;
        const char* rows;
    };
    // For "across the top left" the 3 x 3 piece 'a' to 'i' starts at (-1, -1), so its first row
    // and column are lost and buffer pixel (0, 0) gets index 1 * 3 + 1 = 4, 'e'. In "at the end of
    // the range" the left edge plus the piece's width of 2 exceeds INT32_MAX, so the overlap must
    // be found without that overflow.
    const Case cases[] = {
        {"fits", {1, 1, 3, 3}, 2, 2, "....../.ab.../.cd.../....../"},
        {"rectangle wider than the piece", {1, 1, 5, 2}, 2, 2, "....../.ab.../....../....../"},
        {"piece wider than the rectangle", {1, 1, 3, 3}, 3, 2, "....../.ab.../.de.../....../"},
        {"across the top left", {-1, -1, 2, 2}, 3, 3, "ef..../hi..../....../....../"},
        {"across the bottom right", {4, 2, 8, 6}, 4, 4, "....../....../....ab/....ef/"},
        {"outside", {6, 4, 8, 6}, 2, 2, "....../....../....../....../"},
        {"at the end of the range", {INT32_MAX - 1, 0, INT32_MAX, 1}, 2, 2, "....../....../....../....../"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::fill(buffer.begin(), buffer.end(), '.');
        // The temporary piece lives until the end of this statement, long enough for the call.
        pieces.SetPiece(&c.rect, Lettered(c.width, c.height).Get());
        EXPECT_EQ(Rows(), c.rows);
    }
}

TEST_F(CGPPixelPiecesTest, UpdatePieceCopiesTheSourceAtItsOffsetInTheTarget)
{
    for (int i = 0; i < 24; ++i)
        buffer[i] = static_cast<uint32_t>('A' + i);
    struct Case
    {
        const char* name;
        CGPRect target, source;
        int width, height;
        std::vector<uint32_t> expected;
    };
    // In "inside" the source starts one column into the target, so buffer pixels 8 and 9, 'I' and
    // 'J', land at piece indices 1 and 2. In "source off the buffer" only buffer pixel (0, 0)
    // remains; it lies 2 right and 2 down from the target's corner, at index 2 * 4 + 2 = 10.
    // Pixels outside the overlap keep their letters.
    const Case cases[] = {
        {"inside", {1, 1, 4, 3}, {2, 1, 4, 2}, 3, 2, {'a', 'I', 'J', 'd', 'e', 'f'}},
        {"source beyond the target", {1, 1, 3, 3}, {2, 2, 6, 4}, 2, 2, {'a', 'b', 'c', 'O'}},
        {"piece smaller than the target", {0, 0, 6, 4}, {0, 0, 6, 4}, 2, 1, {'A', 'B'}},
        {"source off the buffer",
         {-2, -2, 2, 2},
         {-2, -2, 1, 1},
         4,
         4,
         {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'A', 'l', 'm', 'n', 'o', 'p'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IGPPieceData> piece = Lettered(c.width, c.height);
        pieces.UpdatePiece(&c.target, &c.source, piece.Get());
        EXPECT_EQ(std::vector<uint32_t>(piece->GetPixels(), piece->GetPixels() + c.width * c.height),
                  c.expected);
    }
}

TEST_F(CGPPixelPiecesTest, PixelWritesStayInsideTheBuffer)
{
    CGPRect across(4, -1, 9, 2);
    pieces.OverwritePiece(&across, 'o');
    CGPRect zero(0, 3, 2, 9);
    pieces.ZeroPiece(&zero);
    pieces.SetPiecePixel(2, 2, 'p');
    // Unchecked, (6, 0) would write index 6, the start of the next row, and (-1, 1) would write
    // index 5, the end of the row before. Both lie within the vector, so only the comparison of
    // rows can reveal them.
    pieces.SetPiecePixel(6, 0, 'q');
    pieces.SetPiecePixel(-1, 1, 'q');
    pieces.OverwritePiece(nullptr, 'q');
    std::string rows = Rows();
    // The two zeroed pixels appear as NUL characters, which a string literal cannot match, so they
    // are replaced by '0' first. The check on the buffer itself covers the real value.
    rows[3 * 7] = rows[3 * 7 + 1] = '0';
    EXPECT_EQ(rows, "....oo/....oo/..p.../00..../");
    EXPECT_EQ(buffer[3 * 6], 0u);
}

TEST_F(CGPPixelPiecesTest, FullPieceSharesTheBuffer)
{
    RefPtr<IGPPieceData> full = RefPtr<IGPPieceData>::Adopt(pieces.GetFullPiece());
    ASSERT_TRUE(full);
    EXPECT_EQ(full->GetPixels(), buffer.data());
    EXPECT_EQ(full->GetWidth(), 6);
    EXPECT_EQ(full->GetHeight(), 4);
    // Without a buffer there is nothing to share, and the result is null even though the size is
    // valid.
    CGPPixelPieces none(nullptr, 6, 4);
    EXPECT_EQ(none.GetFullPiece(), nullptr);
}

TEST_F(CGPPixelPiecesTest, ListFormsRunTheSingleOnesInOrder)
{
    buffer[0] = 'x';
    buffer[5] = 'y';
    CGPRectList rects;
    rects.AddRect(CGPRect(0, 0, 1, 1));
    rects.AddRect(CGPRect(5, 0, 6, 1));
    IGPPieceDatas* out = nullptr;
    pieces.GetPieces(&rects, &out);
    ASSERT_NE(out, nullptr);
    RefPtr<IGPPieceDatas> list = RefPtr<IGPPieceDatas>::Adopt(out);
    ASSERT_EQ(list->GetCount(), 2);
    CGPRect first;
    // The rectangle added last comes back at index 0.
    EXPECT_EQ(list->GetAt(0, &first)->GetPixels()[0], 'y');
    EXPECT_EQ(first, CGPRect(5, 0, 6, 1));
    // An index equal to the count and a negative one both give null.
    EXPECT_EQ(list->GetAt(2, &first), nullptr);
    EXPECT_EQ(list->GetAt(-1, nullptr), nullptr);

    // The pieces hold copies, so wiping the buffer does not touch them, and SetPieces can put 'x'
    // and 'y' back.
    std::fill(buffer.begin(), buffer.end(), '.');
    pieces.SetPieces(list.Get());
    EXPECT_EQ(Rows(), "x....y/....../....../....../");

    CGPRectList empty;
    // An empty list must overwrite the output with null and not leave the old pointer there.
    out = reinterpret_cast<IGPPieceDatas*>(0xDEADBEEF);
    pieces.GetPieces(&empty, &out);
    EXPECT_EQ(out, nullptr);
    pieces.SetPieces(nullptr);
    EXPECT_EQ(pieces.CopyToBitmap(&first), nullptr);
}

} // namespace
