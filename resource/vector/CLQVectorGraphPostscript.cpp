/*
 * Builds a drawing from the operators that the PostScript parser reports. Parse makes the drawing
 * and runs the parser with this object as its notifier; OnOperator then takes each operator's
 * operands from the head of the list, last one first, and adds an item. Translate and scale only
 * change m_offsetX and m_offsetY, which AddImage later reads, so the order of operators decides
 * where a picture lands.
 */
#include "resource/vector/CLQVectorGraphPostscript.h"

#include <climits>
#include <new>

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "CO/ICOByteStream.h"
#include "common/object/MakeRef.h"
#include "common/text/LQText.h"
#include "resource/forms/postscript/CPostscriptParser.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/dib/DecodeDib.h"
#include "resource/vector/CLQVectorData.h"
#include "resource/vector/VectorValues.h"

namespace {

// The operand at the head of the list, taken from it; null when the list is empty.
RefPtr<IBDValue> PopOperand(IBDValueList* operands)
{
    return RefPtr<IBDValue>::Adopt(operands != nullptr ? operands->RemoveHead() : nullptr);
}

int OperandInt(const RefPtr<IBDValue>& value)
{
    return value ? value->GetInt() : 0;
}

// Integer division that skips a divisor of 0 and cannot overflow.
int DivideOffset(int offset, int divisor)
{
    // OperandInt gives 0 for a missing operand, so a scale without operands leaves the offset as
    // it was.
    if (divisor == 0)
        return offset;
    // INT_MIN / -1 does not fit an int, so this divisor is handled apart and that one case gives
    // INT_MAX.
    if (divisor == -1)
        return offset == INT_MIN ? INT_MAX : -offset;
    return offset / divisor;
}

int AddOffset(int offset, int delta)
{
    // The sum is made in double, which holds the sum of two ints exactly: INT_MAX + 1 reaches
    // SaturateToInt as 2147483648.0 instead of overflowing.
    return SaturateToInt(static_cast<double>(offset) + delta);
}

} // namespace

CLQVectorGraphPostscript::CLQVectorGraphPostscript(CPostscriptRobot* robot) : m_robot(robot) {}

CLQVectorGraphPostscript::~CLQVectorGraphPostscript() = default;

CLQVectorGraphBase* CLQVectorGraphPostscript::ProbeHeader(ICOByteStream* stream, int64_t)
{
    char start[4] = {};
    bool read = stream->Read(start, 4, 1) == 1;
    // Rewinds before the result is checked, so the stream is back at 0 whether or not the file is
    // recognised.
    stream->Seek(0);
    if (!read || !StrNEqualNoCase(start, "%!ps", 4))
        return nullptr;
    return new (std::nothrow) CLQVectorGraphPostscript(m_robot);
}

bool CLQVectorGraphPostscript::EnsureDrawing()
{
    if (!m_drawing)
        m_drawing = RefPtr<CLQVectorData>::Adopt(new (std::nothrow) CLQVectorData(0, 0, 0, 0));
    return bool(m_drawing);
}

IQXVObject* CLQVectorGraphPostscript::Parse(ICOByteStream* stream, uintptr_t, uintptr_t, uintptr_t)
{
    // Making the drawing up front lets a file without operators give an empty drawing; null is
    // left for a missing stream or memory running out.
    if (stream == nullptr || !EnsureDrawing())
        return nullptr;
    // The operators reported before a fault in the text stay in the drawing.
    {
        CPostscriptParser parser(m_robot, this);
        (void)parser.StartStream(stream, nullptr);
    }
    return static_cast<IGPVector*>(m_drawing.Leak());
}

int CLQVectorGraphPostscript::OnOperator(int32_t id, const char*, IBDValueList* operands)
{
    if (!EnsureDrawing())
        return 0;
    VectorValues values;
    uint16_t kind = 0;
    switch (id) {
    case kSave:
        kind = 1;
        break;
    case kRestore:
        kind = 2;
        values.Int(0);
        break;
    case kTranslate: {
        // "10 20 translate" has 20 at the head, so y must be taken before x.
        int y = OperandInt(PopOperand(operands));
        int x = OperandInt(PopOperand(operands));
        m_offsetY = AddOffset(m_offsetY, y);
        m_offsetX = AddOffset(m_offsetX, x);
        break;
    }
    case kScale: {
        int y = OperandInt(PopOperand(operands));
        int x = OperandInt(PopOperand(operands));
        // The offset is kept in the scaled units: 100 after a scale by 2 becomes 50.
        m_offsetY = DivideOffset(m_offsetY, y);
        m_offsetX = DivideOffset(m_offsetX, x);
        break;
    }
    case kImage:
        // AddImage adds its own item, so the common call below is skipped.
        AddImage(operands);
        return 0;
    default:
        break;
    }
    AddVectorItem(m_drawing.Get(), kind, values);
    return 0;
}

void CLQVectorGraphPostscript::AddImage(IBDValueList* operands)
{
    // The operands of "width height bits matrix data image" come off in reverse, and the matrix
    // must be popped although unused, or bits would read it.
    RefPtr<IBDValue> data = PopOperand(operands);
    PopOperand(operands); // the matrix: the picture is drawn unscaled at the offset
    int bits = OperandInt(PopOperand(operands));
    int height = OperandInt(PopOperand(operands));
    int width = OperandInt(PopOperand(operands));
    const char* text = data ? data->GetString() : nullptr;
    int count = 0;
    uint8_t* bytes = HexToBytes(text != nullptr ? text : "", &count);
    // A size beyond the pixel limit gives the empty picture without decoding anything.
    RefPtr<CLQImageData> picture;
    if (bytes != nullptr && IsPictureSize(width, height))
        picture = RefPtr<CLQImageData>::Adopt(
            DecodeDibFromMemory(width, height, bits, bytes, static_cast<size_t>(count)));
    FreeAndNull(bytes);
    // A failed decode still adds an image item, with an empty picture.
    if (!picture)
        picture = MakeRef<CLQImageData>();
    VectorValues values;
    values.Int(m_offsetX);
    values.Int(m_offsetY);
    values.Object(static_cast<IGPBitmap*>(picture.Get()));
    AddVectorItem(m_drawing.Get(), kImage, values);
}
