#pragma once

#include <cstdint>

#include "platform_win32/win32/transfer/CQXVDropSource.h"

class IBDDragData;
class IBDSerialCluster;
class IGPDragSourceCallback;

// Runs a system drag of the data (may be null: nothing is offered) with the allowed
// effects (1 copy, 2 move) until it drops or is cancelled, on the user-interface thread
// that initialised OLE. The data's held object, an image (IGPBitmap), is shown under the
// cursor through the shell's drag image. Afterwards the callback (may be null) hears
// OnDropped or OnCancelled with the effect masked to 3. Custom objects are written by the
// cluster (may be null); feedback (may be null) shows the callback's cursors. Answers true.
bool RunOleDrag(IBDDragData* data, uint32_t allowedEffects, IGPDragSourceCallback* callback,
                QXVDragFeedback feedback, IBDSerialCluster* cluster);
