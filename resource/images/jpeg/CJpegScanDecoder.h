#pragma once

#include <cstdint>
#include <memory>

#include "resource/compression/bits/CLQBitBuffer.h"

class CJpegMarkers;
class ICOAssembler;
struct CJpegHuffmanLookup;
class CLQImageData;
class ICOByteStream;

// Decodes a baseline scan into the picture: collects the entropy-coded bytes (unstuffed,
// restart markers checked and dropped), then decodes MCU by MCU. See note [JPEG scan] in
// the .cpp.
class CJpegScanDecoder
{
public:
    static constexpr int kComponentSlots = 5;
    static constexpr int kReadBlock = 16384;

    explicit CJpegScanDecoder(CJpegMarkers& markers);
    ~CJpegScanDecoder();
    CJpegScanDecoder(const CJpegScanDecoder&) = delete;
    CJpegScanDecoder& operator=(const CJpegScanDecoder&) = delete;

    // Reads the scan from the stream (after the SOS header) to its end marker or the
    // stream's end and decodes it; false when the headers do not allow a decode or a
    // restart marker is out of turn (the MCUs before it are still decoded).
    bool DecodeScan(ICOByteStream* stream, CLQImageData* picture);
    // True once a scan met a layout without a pixel path (see PrepareScan): the picture the
    // decode made is not the file's and must not be answered.
    bool IsRefused() const { return m_refused; }

private:
    struct ScanComponent;
    class BitReader;

    // Checks the frame and scan headers and sets the MCU geometry; false when they do not
    // allow a decode, and m_refused set when they are whole but of a layout with no pixel path.
    bool PrepareScan();
    // Matches the scan's components with the frame's and finds their tables; false when one
    // is missing from the frame.
    bool MatchComponents();
    // Opaque black wherever the decode wrote no pixel.
    void FillUndecoded(CLQImageData* picture) const;
    bool CollectScanBytes(ICOByteStream* stream, bool* restartInTurn);
    void DecodeMcus(CLQImageData* picture);
    void DecodeComponentBlocks(BitReader& reader, const ScanComponent& component);
    static void DecodeAcCoefficients(BitReader& bits, const CJpegHuffmanLookup& table, int16_t* coefficients);
    // The block's samples into the component's plane, replicated to the MCU factors.
    void StoreBlock(const uint8_t* samples, int index, int originRow, int originColumn);
    void WriteMcuPixels(CLQImageData* picture, int width, int height);
    // The MCU's planes of R, G and B into pixels (the picture's rows, or null to write
    // through SetPixel).
    void WriteRgbPixels(CLQImageData* picture, uint32_t* pixels, int width, int height);

    CJpegMarkers& m_markers;
    // The library's table, held while the decoder lives (the colour conversion limits its own
    // sums).
    const uint8_t* m_rangeLimit = nullptr;
    int m_mcuRow = 0; // top pixel row of the current MCU
    int m_mcuColumn = 0;
    int m_hMax = 0;
    int m_vMax = 0;
    int m_vFactor[kComponentSlots] = {}; // Vmax / Vi
    int m_hFactor[kComponentSlots] = {};
    int m_width = 0;
    int m_height = 0;
    int m_mcuBufferWidth = 0;  // pixels, Hmax x 8
    int m_mcuBufferHeight = 0; // pixels, Vmax x 8
    // One plane per component index, each Hmax x 8 by Vmax x 8 samples.
    std::unique_ptr<uint8_t[]> m_mcu;
    // Per plane: every two-by-two square at even coordinates holds one sample (true for the
    // fresh zeroed planes, kept while blocks are stored with even factors).
    bool m_squaresEqual[kComponentSlots] = {};
    std::unique_ptr<ScanComponent[]> m_components;
    int m_componentCount = 0;
    bool m_refused = false;
    bool m_rgb = false; // the frame's three planes hold R, G and B
    int16_t m_predictors[kComponentSlots] = {};
    CLQBitBuffer m_data;                 // the scan's entropy-coded bytes
    ICOAssembler* m_assembler = nullptr; // the platform's, looked up once per scan; not owned
};
