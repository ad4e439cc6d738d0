#pragma once

#include <windows.h>

class GdiHandleTable;
class IGPSurface;
class IGPVector;

// Replays the drawing records of a vector picture (the items of IGPVector::GetFirstItem)
// onto the device context, figures moved by (dx, dy); see note [vector records] in the
// .cpp. The GDI objects the records make live in the table until the replay ends, when
// they are all deleted. The device context is left as it was found. surface: where
// bitmap records draw (DrawBitmap1), borrowed; may be null. Nothing for a null picture.
void PlayVectorRecords(GdiHandleTable& table, HDC dc, IGPVector* picture, int dx, int dy,
                       IGPSurface* surface);
