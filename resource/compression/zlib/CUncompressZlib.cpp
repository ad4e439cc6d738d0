/*
 * Reads the two header bytes to choose the decoder's bit order and window, then leaves the
 * decoding to the base class. Probe does this for a fresh reader and Open for an existing one,
 * both through CheckHeader and SetUpDecoder. The running checksum built by UpdateChecksum is
 * compared with the stream's trailer at the end.
 */
#include "resource/compression/zlib/CUncompressZlib.h"

#include <new>

#include "resource/compression/zlib/Checksums.h"

namespace {

// The window a header may ask for; larger CINFO values are invalid and get the largest.
constexpr int kZlibLargestWindowBits = 15;

} // namespace

CUncompressZlib::CUncompressZlib(int64_t totalSize, bool withDecoder)
    : CUncompressTar(totalSize, withDecoder ? "lzh" : nullptr)
{
}

bool CUncompressZlib::CheckHeader(const uint8_t* header, BitOrder* order)
{
    // For example, 0x78 0x9C is 30876 = 31 * 996, so the order is least-significant-first.
    bool leastFirst = (header[0] * 256 + header[1]) % 31 == 0;
    *order = leastFirst ? BitOrder::LsbFirst : BitOrder::MsbFirst;
    // Bit 0x20 of the second byte announces a preset dictionary, which is refused.
    if (leastFirst)
        return (header[0] & 0x08) != 0 && (header[1] & 0x20) == 0;
    return (header[1] & 0x08) != 0 && (header[0] & 0x04) == 0;
}

void CUncompressZlib::SetUpDecoder(uint8_t cmf, BitOrder order)
{
    m_cmf = cmf;
    if (m_decompressor == nullptr)
        return;
    // The high four bits hold the window's exponent less 8: 0x78 gives 7 + 8 = 15, a window of
    // 32768 bytes.
    int windowBits = (cmf >> 4) + 8;
    if (windowBits > kZlibLargestWindowBits)
        windowBits = kZlibLargestWindowBits;
    m_decompressor->SetBlockSize(int32_t(1) << windowBits);
    m_decompressor->SetBitOrder(order);
}

bool CUncompressZlib::Probe(ICOByteStream* stream, IPAParser** fresh)
{
    if (stream == nullptr || fresh == nullptr || stream->GetSize() <= 5)
        return false;
    uint8_t header[2] = {};
    BitOrder order = BitOrder::LsbFirst;
    if (stream->Read(header, 1, 2) != 2 || !CheckHeader(header, &order)) {
        stream->Seek(0);
        return false;
    }
    // A first byte of 0 can pass only the swapped test, as the other one needs its bit 0x08.
    auto* reader = new (std::nothrow) CUncompressZlib(stream->GetSize(), header[0] != 0);
    if (reader == nullptr)
        return false;
    reader->SetUpDecoder(header[0], order);
    *fresh = reader;
    return true;
}

void CUncompressZlib::Open(ICOByteStream* stream, int mode)
{
    if (mode == 1 && stream != nullptr) {
        uint8_t header[2] = {};
        stream->Seek(0);
        if (stream->Read(header, 1, 2) == 2) {
            // CheckHeader sets the order even when it answers false, and only the order is used
            // here.
            BitOrder order = BitOrder::LsbFirst;
            (void)CheckHeader(header, &order);
            SetUpDecoder(header[0], order);
        }
    }
    CUncompressTar::Open(stream, mode);
}

void CUncompressZlib::UpdateChecksum(const uint8_t* data, int32_t n)
{
    if (n > 0)
        m_checksum = Adler32(m_checksum, data, size_t(n));
}

void CUncompressZlib::VerifyChecksum(bool final)
{
    if (!final || HasError() || !m_stream || m_stream->GetSize() < 6)
        return;
    uint8_t trailer[4] = {};
    // The trailer is taken from the stream's last four bytes, not from where decoding stopped.
    m_stream->Seek(m_stream->GetSize() - 4);
    if (m_stream->Read(trailer, 1, 4) != 4) {
        SetError();
        return;
    }
    // The trailer is stored most significant byte first, whatever the bit order of the data.
    uint32_t stored =
        uint32_t(trailer[0]) << 24 | uint32_t(trailer[1]) << 16 | uint32_t(trailer[2]) << 8 | trailer[3];
    if (stored != m_checksum)
        SetError();
}
