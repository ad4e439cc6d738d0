/*
 * Loads metafile bytes as vector drawings and walks the items of what comes back. Both entries
 * load through LoadVectorNamed, and the WMF one also reads the same bytes directly, without a
 * placeable header.
 */
#include "support/VectorFuzzEntries.h"

#include "BD/IBDValueList.h"
#include "GP/GPVectorItem.h"
#include "GP/IGPVector.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "resource/streams/CLQByteStream.h"
#include "resource/vector/CLQVectorGraph.h"
#include "resource/vector/CLQVectorGraphWMF.h"
#include "support/FuzzCheck.h"

namespace {

// Counts the values of every item, so that each list is read whole.
int WalkVectorItems(IGPVector* drawing)
{
    int values = 0;
    if (drawing == nullptr)
        return 0;
    // The items form a ring closed by the anchor, whose own values are not counted; an anchor that
    // is its own next gives 0.
    GPVectorItem* anchor = drawing->GetFirstItem();
    for (GPVectorItem* item = anchor->next; item != anchor; item = item->next)
        values += item->values != nullptr ? item->values->GetCount() : 0;
    return values;
}

int LoadVectorNamed(const uint8_t* data, size_t size, const char* name)
{
    RefPtr<CLQVectorGraph> registry = MakeRef<CLQVectorGraph>();
    // Gives the stream a valid address when data is null.
    static const uint8_t kNothing = 0;
    RefPtr<CLQByteStream> stream =
        MakeRef<CLQByteStream>(data != nullptr ? data : &kNothing, static_cast<int64_t>(size), name);
    // A null drawing is accepted here and counts as 0 values.
    RefPtr<IGPVector> drawing = RefPtr<IGPVector>::Adopt(registry->LoadStream(stream.Get()));
    return WalkVectorItems(drawing.Get());
}

} // namespace

int FuzzVectorWmf(const uint8_t* data, size_t size)
{
    int values = LoadVectorNamed(data, size, "wmf");
    // Null data is passed with size 0, whatever size says.
    RefPtr<IGPVector> picture = RefPtr<IGPVector>::Adopt(
        CLQVectorGraphWMF::ReadMemoryWithoutPlaceableHeader(data, data != nullptr ? size : 0));
    values += WalkVectorItems(picture.Get());
    return values & 0;
}

int FuzzVectorEmf(const uint8_t* data, size_t size)
{
    return LoadVectorNamed(data, size, nullptr) & 0;
}
