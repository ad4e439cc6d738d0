#pragma once

#include <windows.h>
#include <ole2.h>

#include <cstddef>
#include <cstdint>

#include "common/object/RefPtr.h"

class CQXVDataObject;
class IBDDragData;
class IBDSerialCluster;
class IGPVector;

// Conversions between drag data and OLE data objects. Outgoing, every item becomes a
// global-memory item of its clipboard format: "text" CF_TEXT (locale "chs"), "unitext"
// CF_UNICODETEXT, "bitmap" CF_DIB (32-bit top-down, colours-important 1 when the image has
// alpha), "file" one CF_HDROP, "custom" one item of the registered format per object, each
// index the item's position in its list (a custom object's: its format name's); vectors are
// not offered. Incoming, each medium the data object gives is read as hostile bytes within
// its size and released once.

// The readers of metafile bits, replaceable by tests.
struct QXVMetafileReaders
{
    RefPtr<IGPVector> (*windowsMetafile)(const uint8_t* bytes, size_t size);
    RefPtr<IGPVector> (*enhancedMetafile)(const uint8_t* bytes, size_t size);
};
// WmfBitsToVector and EmfBitsToVector.
const QXVMetafileReaders& DefaultMetafileReaders();

// A new data object of the data's items (empty for null data), one reference for the
// caller; null when memory runs out. Custom objects are written by the cluster (may be
// null: none are offered). An item that cannot be made is left out.
[[nodiscard]] RefPtr<CQXVDataObject> MakeDataObject(IBDDragData* data, IBDSerialCluster* cluster);
// New drag data (kind 0) of every format the data object enumerates, in its order; empty
// when it offers no enumerator. Formats whose GetData fails, media with null handles or of
// another kind than the format's, and blocks that do not hold what they claim are skipped.
// A Windows metafile picture offered more than once is read once.
[[nodiscard]] RefPtr<IBDDragData>
DataObjectToDragData(IDataObject* object, IBDSerialCluster* cluster,
                     const QXVMetafileReaders& readers = DefaultMetafileReaders());
