#pragma once

#include "GP/ForwardGP.h"

// The application's painter provider, chained in front of the default painters: the toolkit
// object's SetPainterProvider and GetPainterProvider answer through these. Counted: the new
// provider gains a reference and the old one loses one; null removes it. The user-interface
// thread only.
void SetToolkitPainterProvider(IGPPainterProvider* provider);
// Borrowed; null when none is set.
IGPPainterProvider* GetToolkitPainterProvider();
