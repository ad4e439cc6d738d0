#include "resource/images/jpeg/CJpegStateDqt.h"

#include <new>
#include <vector>

const uint8_t kJpegZigzagToNatural[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                          12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                          35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                          58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// note [scaled quantisation]
// The platform's inverse transform dequantises each coefficient as coefficient x entry x 2
// / cos(c pi / 16) (c the column, cos(pi / 4) for column 0), then runs the orthonormal
// 8 x 8 inverse transform and descales by 8; the row scaling of the AAN factorisation is
// inside its row pass. A table of value x a[r] x a[c] (the AAN factors of row and column,
// a[k] = sqrt 2 cos(k pi / 16), a[0] = 1) would come out too faint by 2 sqrt 2 / a[r], so
// each entry is value x a[c] x 2 sqrt 2, which makes the transform's input 8 x value x
// coefficient: the exact inverse transform of the dequantised block.

namespace {

constexpr double kAanScaleFactors[8] = {1.0, 1.38704, 1.306563, 1.175876, 1.0, 0.785695, 0.541196, 0.275899};
constexpr double kTwoSqrt2 = 2.8284271247461903;

} // namespace

bool CJpegStateDqt::Parse(ICOByteStream* stream, int)
{
    std::vector<uint8_t> body;
    if (!ReadJpegSegment(stream, &body))
        return false;
    size_t position = 0;
    while (position < body.size()) {
        int precision = body[position] >> 4;
        int index = body[position] & 15;
        ++position;
        if (index > 3)
            return false;
        size_t need = precision == 0 ? 64 : 128;
        if (body.size() - position < need)
            return false;
        if (m_raw[index] == nullptr) {
            m_raw[index].reset(new (std::nothrow) RawTable);
            if (m_raw[index] == nullptr)
                return false;
        }
        RawTable& table = *m_raw[index];
        table.precision = static_cast<uint8_t>(precision);
        for (size_t k = 0; k < 64; ++k)
            table.values[k] = precision == 0 ? body[position + k] : ReadJpegBe16(&body[position + 2 * k]);
        position += need;
        // A redefined table must not keep the scaled form of the old one.
        m_scaled[index].reset();
        CJpegState::Reset();
    }
    return true;
}

void CJpegStateDqt::Reset()
{
    CJpegState::Reset();
    for (int i = 0; i < 4; ++i) {
        m_raw[i].reset();
        m_scaled[i].reset();
    }
}

const float* CJpegStateDqt::GetScaledTable(int index)
{
    if (index < 0 || index > 3 || m_raw[index] == nullptr)
        return nullptr;
    if (m_scaled[index] == nullptr) {
        m_scaled[index].reset(new (std::nothrow) float[64]);
        if (m_scaled[index] == nullptr)
            return nullptr;
        for (int k = 0; k < 64; ++k) {
            int natural = kJpegZigzagToNatural[k];
            m_scaled[index][natural] =
                static_cast<float>(m_raw[index]->values[k] * kAanScaleFactors[natural % 8] * kTwoSqrt2);
        }
    }
    return m_scaled[index].get();
}

void CJpegStateDqt::BuildText(char* text, size_t size)
{
    CJpegTextWriter writer(text, size);
    for (int i = 0; i < 4; ++i) {
        if (m_raw[i] == nullptr)
            continue;
        const RawTable& table = *m_raw[i];
        bool wide = table.precision != 0;
        writer.Write("No.%d QT precision = %dbit\r\n", i, wide ? 16 : 8);
        for (int k = 0; k < 64; ++k) {
            bool last = k % 8 == 7;
            if (wide)
                writer.Write(last ? "0x%0X\r\n" : "0x%0X   ", table.values[k]);
            else
                writer.Write(last ? "%03d\r\n" : "%03d    ", table.values[k]);
        }
        writer.Write("\r\n");
    }
}
