#pragma once

#include <cstdint>

class IGPPainter;
class IGPSurface;
class IGPTextObjectPlacer;
class IGPTextPageProvider;

// The scale of a layout request: two percentages (the smaller scales the fonts vertically)
// and the host's pages of a multi-page layout. The host owns it; its pointers are borrowed.
struct CExTextScaleRecord
{
    uint8_t percent[2] = {100, 100};
    IGPTextPageProvider* pages = nullptr;
};

// What a host hands a texter to lay itself out. The host owns the request; every pointer in
// it is borrowed for the layout.
struct CExTextLayoutRequest
{
    static constexpr uint32_t kUnlimitedHeight = 0xffffffffU;

    uint8_t minimumRowHeight = 0; // an editor's empty last row keeps the caret's height
    int32_t availableWidth = 0;
    uint32_t availableHeight = kUnlimitedHeight;
    IGPPainter* painter = nullptr;
    CExTextScaleRecord* scale = nullptr;
    IGPTextObjectPlacer* placer = nullptr; // told when a layout starts
    IGPSurface* surface = nullptr;         // Relayout lays out only with one
};
