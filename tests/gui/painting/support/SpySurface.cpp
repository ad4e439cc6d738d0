/*
 * Turns each recorded surface call into one line of text and appends it to calls. A method hands
 * its name and arguments to Record, which picks a Describe overload for each argument by its type
 * and joins the results with commas. The pieces, handier and transformer objects hold a reference
 * to the spy and log through the same Record, so their lines and the spy's own stand in one list
 * in the order the calls came. Nothing is drawn, and Begin and End calls are not matched against
 * each other: an unbalanced pair is logged just as it arrives. Answers are either fixed or read
 * from public fields that a test can set beforehand.
 */
#include "gui/painting/support/SpySurface.h"

#include <cinttypes>
#include <cstdio>

#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPRectList.h"
#include "gui/painting/shapes/CGPMatrix.h"
#include "gui/painting/support/RunMeasure.h"
#include "gui/painting/support/ShapeText.h"

namespace {

// The overloads from here on are chosen by the static type of what Record is given, so a
// parameter's type decides its format: 255 prints as "255" from an int or uint8_t but as
// "000000FF" from a uint32_t. Changing a parameter's type in a method below can therefore change
// the expected log text.
std::string Describe(int value)
{
    return std::to_string(value);
}
std::string Describe(uint8_t value)
{
    return std::to_string(value);
}
std::string Describe(bool value)
{
    return value ? "1" : "0";
}
// Prints the character's numeric value, so 'A' becomes "65". Where char is signed, a byte above
// 127 prints as a negative number: 0xE9 gives "-23".
std::string Describe(char value)
{
    return std::to_string(static_cast<int>(value));
}
// For arguments a method has already put into text, such as point lists and advances. They go in
// as they are, without the quotes that the const char* overload adds.
std::string Describe(const std::string& text)
{
    return text;
}

// %g keeps six significant digits, which hides the float's rounding error: 0.1f prints as "0.1".
// Two values that differ only beyond the sixth digit print the same.
std::string Describe(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Padded to eight digits so that leading zero bytes stay visible: 0xFF prints as "000000FF".
std::string Describe(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08" PRIX32, value);
    return text;
}

// The quotes keep a null pointer (null), an empty text ("") and the text "null" apart in the log.
// Quotes inside the text are not escaped.
std::string Describe(const char* text)
{
    if (text == nullptr)
        return "null";
    std::string quoted = "\"";
    quoted += text;
    quoted += '"';
    return quoted;
}

std::string Describe(const CGPRect& r)
{
    // Formatted, not "(" + text: GCC 12 at -O3 takes that insert at the front for an
    // overlapping copy (its bug 105329) and fails the benchmarks' optimised build.
    char text[64];
    // Four 32-bit numbers take at most 11 characters each with their sign; with three commas, two
    // brackets and the terminator that makes 50, so 64 is never exceeded.
    std::snprintf(text, sizeof text, "(%" PRId32 ",%" PRId32 ",%" PRId32 ",%" PRId32 ")", r.left, r.top,
                  r.right, r.bottom);
    return text;
}

std::string Describe(const CGPRect* rect)
{
    return rect != nullptr ? Describe(*rect) : "null";
}

// An empty region prints as "{}" and a missing one as "null". Rectangles are not merged or sorted,
// so two regions that cover the same area with different rectangles print differently.
std::string Describe(const CGPRectList* region)
{
    if (region == nullptr)
        return "null";
    std::string text = "{";
    for (const CGPRectList::Node* node = region->GetHead(); node != nullptr; node = node->next) {
        // A length above 1 means a rectangle already follows the opening brace, so the space goes
        // between rectangles and not before the first.
        if (text.size() > 1)
            text += ' ';
        text += Describe(node->rect);
    }
    return text + "}";
}

// Pens as pen(style,width,end cap,colour); brushes as brush(kind,parameter,colour,second
// colour).
std::string Describe(const CGPPen* pen)
{
    if (pen == nullptr)
        return "null";
    std::string text = "pen(";
    text += std::to_string(pen->style) + "," + std::to_string(pen->width) + "," +
            std::to_string(pen->endCap) + "," + Describe(pen->color) + ")";
    return text;
}

std::string Describe(const CGPBrush* brush)
{
    if (brush == nullptr)
        return "null";
    std::string text = "brush(";
    text += std::to_string(brush->GetKind()) + "," + std::to_string(brush->GetParam()) + "," +
            Describe(brush->GetColor()) + "," + Describe(brush->GetColor2()) + ")";
    return text;
}

// Without this overload a shape would fall to the pointer template below and log its address
// instead of its content. The path overload is here for the same reason.
std::string Describe(const CGPShape* shape)
{
    return ShapeText(shape);
}

std::string Describe(const CGPPath* path)
{
    return PathText(path);
}

std::string Describe(const CGPMatrix* m)
{
    if (m == nullptr)
        return "null";
    std::string text = "matrix(";
    // The order is m11, m22, m12, m21, the same as BeginAffine's arguments, and not row by row.
    // With m11 and m22 at 1 and the rest 0 the text is "matrix(1,1,0,0,0,0,0,0)".
    for (float value : {m->m11, m->m22, m->m12, m->m21, m->px, m->py, m->dx, m->dy}) {
        // "matrix(" is 7 characters long, so a comma is added only once a value has been written.
        // The 7 has to change along with that prefix.
        if (text.size() > 7)
            text += ',';
        text += Describe(value);
    }
    return text + ")";
}

// Runs as (l,t,r,b)*factors, the factors' red in bits 0-7.
std::string Describe(const GPShadeRun& run)
{
    std::string text = Describe(run.rect);
    text += '*';
    // Packs the three factors into one uint32_t to get the hexadecimal format: factors 16, 32 and
    // 48 print as "00302010", the first factor in the last two digits.
    text += Describe(static_cast<uint32_t>(run.factors[0] | run.factors[1] << 8 | run.factors[2] << 16));
    return text;
}

// Catches each pointer type that has no overload of its own, and prints the address. It also wins
// for a non-const pointer to a type whose overload takes a const pointer, because it then matches
// without a conversion: a CGPRectList* prints as an address, a const CGPRectList* as its
// rectangles.
template <typename T> std::string Describe(T* pointer)
{
    return SpySurface::Ptr(pointer);
}

// A count that does not match the points (a count without points, or below 0) is printed
// after them, so that a surface handing such a list on shows in the log.
std::string Points(const CGPPoint* points, int count)
{
    // These cases never reach PointsText, which would otherwise be given a null pointer or a
    // negative count. Null with count 0 prints "null", null with count 3 prints "null#3", and a
    // real pointer with count -1 prints "[]#-1".
    if (points == nullptr || count < 0) {
        const std::string list = points == nullptr ? "null" : "[]";
        return count == 0 ? list : list + "#" + std::to_string(count);
    }
    return PointsText(points, count);
}

} // namespace

// By default the spy answers with its own recording pieces. A test can put null or another
// implementation in piecesAnswer before the code under test calls GetPieces.
SpySurface::SpySurface() : piecesAnswer(&m_pieces) {}

// Public, so that a test can build the expected text for an argument logged by address, such as a
// font or bitmap, whose address is not known in advance.
std::string SpySurface::Ptr(const void* pointer)
{
    if (pointer == nullptr)
        return "null";
    char text[24];
    std::snprintf(text, sizeof text, "@%" PRIXPTR, reinterpret_cast<uintptr_t>(pointer));
    return text;
}

// Arguments are described at the moment of the call, so changing or freeing a pen or path later
// does not alter its line. Describe overloads have to be declared above this template: a pointer
// overload added further down would not be found, and the argument would print as an address.
template <typename... Args> void SpySurface::Record(const char* name, const Args&... args)
{
    std::string line = name;
    // The fold below runs from left to right: the first argument is preceded by a space and the
    // later ones by a comma, so Record("MoveTo", 3, 4) gives "MoveTo 3,4". With no arguments the
    // fold is empty and the line is the bare name without a trailing space; the separator is then
    // unused, hence the attribute.
    [[maybe_unused]] const char* separator = " ";
    ((line += separator, line += Describe(args), separator = ","), ...);
    calls.push_back(line);
}

// Tokens are plain numbers dressed as pointers and must not be dereferenced. The counter starts at
// 0x100, so a token differs from null, and the three BeginClip methods share it: the first clip's
// EndClip logs "@100", the second's "@101".
GPClipToken* SpySurface::NextToken()
{
    return reinterpret_cast<GPClipToken*>(m_tokens++);
}

IGPPieceData* SpySurface::Pieces::GetFullPiece()
{
    m_owner.Record("Pieces.GetFullPiece");
    return nullptr;
}

// Only the rectangle is logged. The out-pointer is set to null, so the caller reads "no piece" and
// not whatever its variable held before.
void SpySurface::Pieces::GetPiece(const CGPRect* rect, IGPPieceData** out)
{
    m_owner.Record("Pieces.GetPiece", rect);
    if (out != nullptr)
        *out = nullptr;
}

void SpySurface::Pieces::SetPiece(const CGPRect* rect, IGPPieceData* piece)
{
    m_owner.Record("Pieces.SetPiece", rect, piece);
}

void SpySurface::Pieces::SetPiecePixel(int x, int y, uint32_t pixel)
{
    m_owner.Record("Pieces.SetPiecePixel", x, y, pixel);
}

void SpySurface::Pieces::UpdatePiece(const CGPRect* target, const CGPRect* source, IGPPieceData* piece)
{
    m_owner.Record("Pieces.UpdatePiece", target, source, piece);
}

void SpySurface::Pieces::OverwritePiece(const CGPRect* rect, uint32_t pixel)
{
    m_owner.Record("Pieces.OverwritePiece", rect, pixel);
}

void SpySurface::Pieces::ZeroPiece(const CGPRect* rect)
{
    m_owner.Record("Pieces.ZeroPiece", rect);
}

void SpySurface::Pieces::GetPieces(const CGPRectList* rects, IGPPieceDatas** out)
{
    m_owner.Record("Pieces.GetPieces", rects);
    if (out != nullptr)
        *out = nullptr;
}

void SpySurface::Pieces::SetPieces(IGPPieceDatas* pieces)
{
    m_owner.Record("Pieces.SetPieces", pieces);
}

IGPBitmap* SpySurface::Pieces::CopyToBitmap(const CGPRect* rect)
{
    m_owner.Record("Pieces.CopyToBitmap", rect);
    return nullptr;
}

// The selection is logged but not remembered: a later LineTo line does not mention the pen, so a
// test has to read it from the order of the lines.
void SpySurface::SelectPen(const CGPPen* pen)
{
    Record("SelectPen", pen);
}

void SpySurface::RevertPen()
{
    Record("RevertPen");
}

void SpySurface::SelectBrush(const CGPBrush* brush)
{
    Record("SelectBrush", brush);
}

void SpySurface::RevertBrush()
{
    Record("RevertBrush");
}

// Answers the same pixelAnswer for every position. SetPixel does not change it, so reading back a
// pixel just written still gives the test's value.
uint32_t SpySurface::GetPixel(int x, int y)
{
    Record("GetPixel", x, y);
    return pixelAnswer;
}

void SpySurface::SetPixel(int x, int y, uint32_t color)
{
    Record("SetPixel", x, y, color);
}

void SpySurface::MoveTo(int x, int y)
{
    Record("MoveTo", x, y);
}

void SpySurface::LineTo(int x, int y)
{
    Record("LineTo", x, y);
}

// The pointer and its count are joined by Points before Record sees them; passed on its own, the
// pointer would be logged as an address.
void SpySurface::BezierTo(const CGPPoint* points, int count)
{
    Record("BezierTo", Points(points, count));
}

void SpySurface::ArcTo(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
{
    Record("ArcTo", left, top, right, bottom, x1, y1, x2, y2);
}

void SpySurface::PolylineTo(const CGPPoint* points, int count)
{
    Record("PolylineTo", Points(points, count));
}

void SpySurface::DrawLine(int x1, int y1, int x2, int y2, const CGPPen* pen)
{
    Record("DrawLine", x1, y1, x2, y2, pen);
}

void SpySurface::DrawBezier(const CGPPoint* points, int count, const CGPPen* pen)
{
    Record("DrawBezier", Points(points, count), pen);
}

void SpySurface::DrawArc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                         const CGPPen* pen)
{
    Record("DrawArc", left, top, right, bottom, x1, y1, x2, y2, pen);
}

void SpySurface::DrawPolyline(const CGPPoint* points, int count, const CGPPen* pen)
{
    Record("DrawPolyline", Points(points, count), pen);
}

void SpySurface::DrawPie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                         const CGPPen* pen)
{
    Record("DrawPie", left, top, right, bottom, x1, y1, x2, y2, pen);
}

void SpySurface::DrawChord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                           const CGPPen* pen)
{
    Record("DrawChord", left, top, right, bottom, x1, y1, x2, y2, pen);
}

void SpySurface::DrawRect(int left, int top, int right, int bottom, const CGPPen* pen)
{
    Record("DrawRect", left, top, right, bottom, pen);
}

void SpySurface::DrawRoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight,
                               const CGPPen* pen)
{
    Record("DrawRoundRect", left, top, right, bottom, cornerWidth, cornerHeight, pen);
}

void SpySurface::DrawEllipse(int left, int top, int right, int bottom, const CGPPen* pen)
{
    Record("DrawEllipse", left, top, right, bottom, pen);
}

void SpySurface::DrawPolygon(const CGPPoint* points, int count, const CGPPen* pen)
{
    Record("DrawPolygon", Points(points, count), pen);
}

// Logged as one DrawShape line whatever the shape's kind; the spy does not break it down into
// DrawRect or DrawEllipse calls.
void SpySurface::DrawShape(const CGPShape* shape, const CGPPen* pen)
{
    Record("DrawShape", shape, pen);
}

void SpySurface::DrawPath(const CGPPath* path, const CGPPen* pen)
{
    Record("DrawPath", path, pen);
}

void SpySurface::FillPie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                         const CGPBrush* brush)
{
    Record("FillPie", left, top, right, bottom, x1, y1, x2, y2, brush);
}

void SpySurface::FillChord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                           const CGPBrush* brush)
{
    Record("FillChord", left, top, right, bottom, x1, y1, x2, y2, brush);
}

void SpySurface::FillRect(int left, int top, int right, int bottom, const CGPBrush* brush)
{
    Record("FillRect", left, top, right, bottom, brush);
}

void SpySurface::FillRoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight,
                               const CGPBrush* brush)
{
    Record("FillRoundRect", left, top, right, bottom, cornerWidth, cornerHeight, brush);
}

void SpySurface::FillEllipse(int left, int top, int right, int bottom, const CGPBrush* brush)
{
    Record("FillEllipse", left, top, right, bottom, brush);
}

void SpySurface::FillPolygon(const CGPPoint* points, int count, const CGPBrush* brush)
{
    Record("FillPolygon", Points(points, count), brush);
}

void SpySurface::FillRegion(const CGPRectList* region, const CGPBrush* brush)
{
    Record("FillRegion", region, brush);
}

void SpySurface::FillShape(const CGPShape* shape, const CGPBrush* brush)
{
    Record("FillShape", shape, brush);
}

void SpySurface::FillPath(const CGPPath* path, const CGPBrush* brush)
{
    Record("FillPath", path, brush);
}

void SpySurface::DrawAndFillPie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                                const CGPPen* pen, const CGPBrush* brush)
{
    Record("DrawAndFillPie", left, top, right, bottom, x1, y1, x2, y2, pen, brush);
}

void SpySurface::DrawAndFillChord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                                  const CGPPen* pen, const CGPBrush* brush)
{
    Record("DrawAndFillChord", left, top, right, bottom, x1, y1, x2, y2, pen, brush);
}

void SpySurface::DrawAndFillRect(int left, int top, int right, int bottom, const CGPPen* pen,
                                 const CGPBrush* brush)
{
    Record("DrawAndFillRect", left, top, right, bottom, pen, brush);
}

void SpySurface::DrawAndFillRoundRect(int left, int top, int right, int bottom, int cornerWidth,
                                      int cornerHeight, const CGPPen* pen, const CGPBrush* brush)
{
    Record("DrawAndFillRoundRect", left, top, right, bottom, cornerWidth, cornerHeight, pen, brush);
}

void SpySurface::DrawAndFillEllipse(int left, int top, int right, int bottom, const CGPPen* pen,
                                    const CGPBrush* brush)
{
    Record("DrawAndFillEllipse", left, top, right, bottom, pen, brush);
}

void SpySurface::DrawAndFillPolygon(const CGPPoint* points, int count, const CGPPen* pen,
                                    const CGPBrush* brush)
{
    Record("DrawAndFillPolygon", Points(points, count), pen, brush);
}

void SpySurface::DrawAndFillShape(const CGPShape* shape, const CGPPen* pen, const CGPBrush* brush)
{
    Record("DrawAndFillShape", shape, pen, brush);
}

void SpySurface::DrawAndFillPath(const CGPPath* path, const CGPPen* pen, const CGPBrush* brush)
{
    Record("DrawAndFillPath", path, pen, brush);
}

// Fills size[0] with the width and size[1] with the height, so size needs room for two ints. With
// the default 7 by 13, three characters measure 21 by 13, and an empty text is 0 wide but still 13
// high. It logs nothing itself; its callers do.
void SpySurface::Measure(int characters, int* size) const
{
    if (size == nullptr)
        return;
    size[0] = characters * charWidth;
    size[1] = charHeight;
}

// Each out-pointer may be null on its own, and the answers are the same for any font.
void SpySurface::GetFontMetrics(CGPFont* font, int* averageWidth, int* cellHeight, int* descent)
{
    Record("GetFontMetrics", font);
    if (averageWidth != nullptr)
        *averageWidth = charWidth;
    if (cellHeight != nullptr)
        *cellHeight = charHeight;
    if (descent != nullptr)
        *descent = 0;
}

void SpySurface::BeginMeasure()
{
    Record("BeginMeasure");
}

void SpySurface::MeasureText(const char* text, const CGPFont* font, int* size)
{
    Record("MeasureText", text, font);
    int characters = 0;
    // Counts the bytes that do not have the form 10xxxxxx, which in UTF-8 continue a character.
    // "aé" is the bytes 61 C3 A9: the first two count and A9 does not, giving 2 characters and a
    // default width of 14. A null text counts as 0.
    for (const char* c = text; c != nullptr && *c != '\0'; ++c)
        characters += (static_cast<unsigned char>(*c) & 0xC0) != 0x80;
    Measure(characters, size);
}

// Any single byte measures as one whole character, even one that is only part of a UTF-8 sequence.
void SpySurface::MeasureChar(char character, const CGPFont* font, int* size)
{
    Record("MeasureChar", character, font);
    Measure(1, size);
}

void SpySurface::EndMeasure()
{
    Record("EndMeasure");
}

void SpySurface::BeginTextOut()
{
    Record("BeginTextOut");
}

void SpySurface::OutputText(int x, int y, const char* text, const CGPFont* font)
{
    // The font itself is logged only by address, so its colour is kept here. OutputTextRun adds an
    // entry too, while OutputHiChar and DrawText do not, so an index into textColors counts only
    // the OutputText and OutputTextRun lines.
    textColors.push_back(font != nullptr ? font->GetTextColor() : 0);
    Record("OutputText", x, y, text, font);
}

void SpySurface::OutputTextRun(int x, int y, const char* text, const int* advances, int count,
                               const CGPFont* font)
{
    textColors.push_back(font != nullptr ? font->GetTextColor() : 0);
    // Advances print as "[5 6 7]", and null advances or a count of 0 as "[]". The count has no
    // field of its own in the line. Advances that are not null need at least count entries, since
    // each one is read.
    std::string steps = "[";
    for (int i = 0; advances != nullptr && i < count; ++i) {
        if (i != 0)
            steps += ' ';
        steps += std::to_string(advances[i]);
    }
    steps += "]";
    Record("OutputTextRun", x, y, text, steps, font);
}

// Logs nothing under its own name; what appears in the log comes from the calls
// MeasureRunThroughText makes on this spy.
void SpySurface::MeasureTextRun(const char* text, const CGPFont* font, int* size, int* advances, int count)
{
    MeasureRunThroughText(*this, text, font, size, advances, count);
}

void SpySurface::OutputHiChar(int x, int y, char character, const CGPFont* font)
{
    Record("OutputHiChar", x, y, character, font);
}

void SpySurface::EndTextOut()
{
    Record("EndTextOut");
}

void SpySurface::DrawText(const CGPRect* rect, const char* text, const CGPTextFormat* format)
{
    Record("DrawText", rect, text, format);
}

// The answer does not follow the BeginClip and EndClip calls; it stays what the test put in
// hasClipAnswer.
bool SpySurface::HasClip()
{
    Record("HasClip");
    return hasClipAnswer;
}

// The token is not part of this line. It shows up only when the caller hands it back, which lets a
// test check that each EndClip closes the intended clip.
GPClipToken* SpySurface::BeginClipShape(const CGPShape* shape, bool intersect)
{
    Record("BeginClipShape", shape, intersect);
    return NextToken();
}

GPClipToken* SpySurface::BeginClipPath(const CGPPath* path, bool intersect)
{
    Record("BeginClipPath", path, intersect);
    return NextToken();
}

GPClipToken* SpySurface::BeginClipRegion(const CGPRectList* region, bool intersect)
{
    Record("BeginClipRegion", region, intersect);
    return NextToken();
}

// Logs whatever token it is given, null or repeated ones included, without checking that it was
// handed out.
void SpySurface::EndClip(GPClipToken* token)
{
    Record("EndClip", token);
}

// The region is left as the caller passed it. Since out is a non-const pointer, the line shows its
// address and not its rectangles.
void SpySurface::PathToRegion(const CGPPath* path, CGPRectList* out)
{
    Record("PathToRegion", path, out);
}

void SpySurface::ShapeToRegion(const CGPShape* shape, CGPRectList* out)
{
    Record("ShapeToRegion", shape, out);
}

void SpySurface::DrawBitmap3(IGPBitmap* bitmap, const CGPRect* destination, uint8_t placement,
                             const CGPRect* source, bool noLayer)
{
    Record("DrawBitmap3", bitmap, destination, placement, source, noLayer);
}

void SpySurface::DrawBitmap2(IGPBitmap* bitmap, int x, int y, int width, int height, bool noLayer)
{
    Record("DrawBitmap2", bitmap, x, y, width, height, noLayer);
}

void SpySurface::DrawBitmap1(IGPBitmap* bitmap, int x, int y, bool noLayer)
{
    Record("DrawBitmap1", bitmap, x, y, noLayer);
}

void SpySurface::DrawVector3(IGPVector* vector, const CGPRect* rect, int mode)
{
    Record("DrawVector3", vector, rect, mode);
}

void SpySurface::DrawVector2(IGPVector* vector, int x, int y, int width, int height)
{
    Record("DrawVector2", vector, x, y, width, height);
}

void SpySurface::DrawVector1(IGPVector* vector, int x, int y)
{
    Record("DrawVector1", vector, x, y);
}

// Alpha is a pointer, so its address is logged and not the values behind it. The answer is true
// here and in the other BeginAlpha methods, so a caller that draws and calls EndAlpha only on
// success goes on to do so.
bool SpySurface::BeginAlpha4(const CGPRect* rect, const uint8_t* alpha)
{
    Record("BeginAlpha4", rect, alpha);
    return true;
}

bool SpySurface::BeginAlpha3(const CGPRect* rect, IGPBitmap* mask, uint8_t placement, bool maskOnly)
{
    Record("BeginAlpha3", rect, mask, placement, maskOnly);
    return true;
}

// The key is a uint32_t and prints in hexadecimal, unlike the uint8_t alpha of BeginAlpha1, which
// prints in decimal.
bool SpySurface::BeginAlpha2(const CGPRect* rect, uint32_t keyPixel)
{
    Record("BeginAlpha2", rect, keyPixel);
    return true;
}

bool SpySurface::BeginAlpha1(const CGPRect* rect, uint8_t alpha)
{
    Record("BeginAlpha1", rect, alpha);
    return true;
}

void SpySurface::EndAlpha()
{
    Record("EndAlpha");
}

void SpySurface::SetAlphaFull()
{
    Record("SetAlphaFull");
}

void SpySurface::SetAlphaRegion(const CGPRectList* region)
{
    Record("SetAlphaRegion", region);
}

void SpySurface::SetForbidAlpha(const CGPRectList* region)
{
    Record("SetForbidAlpha", region);
}

void SpySurface::BeginForbidColorAlpha(int forbid)
{
    Record("BeginForbidColorAlpha", forbid);
}

void SpySurface::EndForbidColorAlpha()
{
    Record("EndForbidColorAlpha");
}

void SpySurface::BeginInvertColor(int mask)
{
    Record("BeginInvertColor", mask);
}

void SpySurface::EndInvertColor()
{
    Record("EndInvertColor");
}

void SpySurface::BeginGray(uint8_t percent, uint8_t effect)
{
    Record("BeginGray", percent, effect);
}

void SpySurface::EndGray()
{
    Record("EndGray");
}

void SpySurface::BeginHole(int hole)
{
    Record("BeginHole", hole);
}

void SpySurface::EndHole()
{
    Record("EndHole");
}

void SpySurface::BeginEnvelopHole(int hole)
{
    Record("BeginEnvelopHole", hole);
}

void SpySurface::EndEnvelopHole()
{
    Record("EndEnvelopHole");
}

IGPWindow* SpySurface::GetWindow()
{
    return nullptr;
}

// The flag is read on each call and affects only this answer; a handier obtained earlier keeps
// working after the flag is cleared. The same holds for GetTransformer.
IGPSurfaceHandier* SpySurface::GetHandier()
{
    return offersHandier ? &m_handier : nullptr;
}

IGPSurfacePieces* SpySurface::GetPieces()
{
    return piecesAnswer;
}

IGPSurfaceTransformer* SpySurface::GetTransformer()
{
    return offersTransformer ? &m_transformer : nullptr;
}

IGPSurfaceSitterIns* SpySurface::GetSitterIns()
{
    return nullptr;
}

// The same 96 for both directions; the line ends in 1 for horizontal and 0 for vertical.
int SpySurface::GetDpi(bool horizontal)
{
    Record("GetDpi", horizontal);
    return 96;
}

// The mode is not stored and the answer is 0 each time, so a caller that saves the result and
// restores it later logs "SetDrawMode 0".
int SpySurface::SetDrawMode(int mode)
{
    Record("SetDrawMode", mode);
    return 0;
}

void SpySurface::Flush(const CGPRect* rect, bool force)
{
    Record("Flush", rect, force);
}

int SpySurface::Reserved1(int first, int second)
{
    Record("Reserved1", first, second);
    return 0;
}

int SpySurface::Reserved2(int value)
{
    Record("Reserved2", value);
    return 0;
}

int SpySurface::Reserved3(int value)
{
    Record("Reserved3", value);
    return 0;
}

// Only logs. The spy is not freed, so its calls can still be read afterwards.
void SpySurface::Destroy()
{
    Record("Destroy");
}

// The three recording operations only leave a line; no calls are stored for replay, so
// ReplayRecording adds nothing else to the log.
void SpySurface::Handier::EndRecording()
{
    m_owner.Record("Handier.EndRecording");
}

void SpySurface::Handier::ReplayRecording()
{
    m_owner.Record("Handier.ReplayRecording");
}

void SpySurface::Handier::BeginRecording()
{
    m_owner.Record("Handier.BeginRecording");
}

// The offset is not applied: later calls are logged with the coordinates they were given, not
// shifted ones.
void SpySurface::Transformer::PushOrigin(int dx, int dy)
{
    m_owner.Record("Transformer.PushOrigin", dx, dy);
}

void SpySurface::Transformer::PopOrigin()
{
    m_owner.Record("Transformer.PopOrigin");
}

// The one transformer method that leaves no line. Either pointer may be null.
void SpySurface::Transformer::GetScaleCentre(int* x, int* y)
{
    if (x != nullptr)
        *x = m_owner.scaleCentre.x;
    if (y != nullptr)
        *y = m_owner.scaleCentre.y;
}

void SpySurface::Transformer::SetScaleCentre(int x, int y)
{
    m_owner.Record("Transformer.SetScaleCentre", x, y);
    // Kept in the spy's public field, so a test can set the centre beforehand or read it
    // afterwards, and GetScaleCentre answers the new value.
    m_owner.scaleCentre = CGPPoint(x, y);
}

void SpySurface::Transformer::PushZoom(int xPercent, int yPercent)
{
    m_owner.Record("Transformer.PushZoom", xPercent, yPercent);
}

void SpySurface::Transformer::PopZoom()
{
    m_owner.Record("Transformer.PopZoom");
}

void SpySurface::Transformer::BeginRotate(const CGPRect* rect, float degrees)
{
    m_owner.Record("Transformer.BeginRotate", rect, degrees);
}

void SpySurface::Transformer::EndRotate()
{
    m_owner.Record("Transformer.EndRotate");
}

// Factors are floats and print as given, so 1.5 appears as "1.5", whereas PushZoom's int arguments
// print as whole numbers.
void SpySurface::Transformer::BeginZoom(const CGPRect* rect, float xFactor, float yFactor)
{
    m_owner.Record("Transformer.BeginZoom", rect, xFactor, yFactor);
}

void SpySurface::Transformer::EndZoom()
{
    m_owner.Record("Transformer.EndZoom");
}

void SpySurface::Transformer::BeginFlip(const CGPRect* rect, uint8_t mode)
{
    m_owner.Record("Transformer.BeginFlip", rect, mode);
}

void SpySurface::Transformer::EndFlip()
{
    m_owner.Record("Transformer.EndFlip");
}

void SpySurface::Transformer::BeginShear(const CGPRect* rect, float xAngle, float yAngle)
{
    m_owner.Record("Transformer.BeginShear", rect, xAngle, yAngle);
}

void SpySurface::Transformer::EndShear()
{
    m_owner.Record("Transformer.EndShear");
}

void SpySurface::Transformer::BeginAffine(const CGPRect* rect, float m11, float m22, float m12, float m21,
                                          int cropX, int cropY)
{
    m_owner.Record("Transformer.BeginAffine", rect, m11, m22, m12, m21, cropX, cropY);
}

void SpySurface::Transformer::EndAffine()
{
    m_owner.Record("Transformer.EndAffine");
}

void SpySurface::Transformer::BeginMatrix(const CGPRect* rect, const CGPMatrix* matrix)
{
    m_owner.Record("Transformer.BeginMatrix", rect, matrix);
}

void SpySurface::Transformer::EndMatrix()
{
    m_owner.Record("Transformer.EndMatrix");
}

void SpySurface::Transformer::BeginHistogram(const CGPRect* rect, uint8_t layerFlag, uint8_t greyFlag)
{
    m_owner.Record("Transformer.BeginHistogram", rect, layerFlag, greyFlag);
}

void SpySurface::Transformer::EndHistogram()
{
    m_owner.Record("Transformer.EndHistogram");
}

// The runs are joined into one text first, so that Record sees two arguments: the count and the
// list. Two runs give a line such as "ShadePixels 2,(0,0,4,1)*00302010 (4,0,8,1)*00FFFFFF". A
// count of 0 reads no run and logs "ShadePixels 0," with nothing after the comma.
bool SpySurface::ShadePixels(const GPShadeRun* runs, int32_t count)
{
    if (!offersShading)
        return false;
    std::string list;
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0)
            list += ' ';
        list += Describe(runs[i]);
    }
    Record("ShadePixels", count, list);
    return true;
}
