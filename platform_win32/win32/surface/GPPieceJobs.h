#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/graphics/CGPRect.h"

// The records of the window's private pieces message (CQXVSurfaceGDIBase::RunPieceJob),
// made with new by whoever posts them. The job says which of them it frees.
enum class GPPieceJob : int
{
    Present = 1, // record: a CGPRect
    Save = 2,    // record: a GPPixelSaveRecord, kept for its restore
    Restore = 3, // record: a GPPixelSaveRecord, freed by the restore
    Batch = 4,   // record: a GPPieceBatch, freed with its entries
};

// The pixels under an area, saved for putting back later.
struct GPPixelSaveRecord
{
    CGPRect area;
    bool valid = true;
    CGPRect clamped;                   // the area within the buffer when it was saved
    std::unique_ptr<uint32_t[]> saved; // clamped width x height pixels, or null
    size_t savedCount = 0;
    bool skip = false;
    // Restored after this one; the part of this record's pixels it overlaps is handed to it.
    GPPixelSaveRecord* linked = nullptr; // not owned
};

// Jobs run in order, with one present of the area their restores cover at the end.
struct GPPieceBatch
{
    struct Entry
    {
        int kind;
        void* record; // a record of that kind
    };

    CGPRect area;
    std::vector<Entry> entries;
};
