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

private:
    struct ScanComponent;
    class BitReader;

    // Matches the scan's components with the frame's and sets the MCU geometry.
    bool PrepareScan();
    // Matches the scan's components with the frame's and finds their tables; false when one
    // is missing from the frame.
    bool MatchComponents();
    // Opaque black wherever the decode wrote no pixel.
    void FillUndecoded(CLQImageData* picture) const;
    bool CollectScanBytes(ICOByteStream* stream, bool* restartInTurn);
    // Sizes the row of MCUs for the frame; false when memory runs out.
    bool PrepareMcuRow();
    void DecodeMcus(CLQImageData* picture);
    void DecodeComponentBlocks(BitReader& bits, const ScanComponent& component, int slot);
    static void DecodeAcCoefficients(BitReader& reader, const CJpegHuffmanLookup& table,
                                     int16_t* coefficients);
    static void DecodeAcCoefficientsFrom(BitReader& bits, const CJpegHuffmanLookup& table,
                                         int16_t* coefficients);
    // The block's samples into the component's plane, replicated to the MCU factors.
    void StoreBlock(const uint8_t* samples, int index, int originRow, int originColumn);
    // The blocks of the MCU in the slot that the scan did not store take the samples of the
    // MCU decoded before it, as a single MCU buffer would have kept them.
    void KeepUnstoredBlocks(int slot);
    uint8_t* SlotSamples(int index, int slot, int row) const;
    // The pixels of the MCU row from the left edge up to the column.
    void WriteRowPixels(CLQImageData* picture, int columns, int height);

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
    int m_mcuWidth = 0;  // pixels, Hmax x 8
    int m_mcuHeight = 0; // pixels, Vmax x 8
    int m_rowStride = 0; // a whole row of MCU slots
    // One plane per component index, each a row of MCUs: m_rowStride by Vmax x 8 samples,
    // MCU column c in slot c.
    std::unique_ptr<uint8_t[]> m_mcu;
    int m_lastSlot = 0; // the slot of the MCU decoded last, also by an earlier scan
    // Per component index, the blocks of the current MCU stored so far (bit b for block b).
    uint16_t m_stored[kComponentSlots] = {};
    std::unique_ptr<ScanComponent[]> m_components;
    int m_componentCount = 0;
    int16_t m_predictors[kComponentSlots] = {};
    CLQBitBuffer m_data;                 // the scan's entropy-coded bytes
    ICOAssembler* m_assembler = nullptr; // the platform's, looked up once per scan; not owned
};
