#pragma once

#include "QCD/QcdClass.h"

class ICOPlatform;

// The common-dialog library's plain exports. The user-interface thread only.

// Hands every queued serializer registration to the platform's serial cluster, then keeps
// the platform unless one is already kept; answers the platform kept. A null platform
// changes nothing and answers the platform kept (null before the first hand-over).
extern "C" typedef ICOPlatform* (*QXVCommonDialogSetPlatformFunction)(ICOPlatform* platform);
inline constexpr char kQXVCommonDialogSetPlatform[] = "QXVCommonDialogSetPlatform";

// The platform kept; null before the first hand-over.
extern "C" typedef ICOPlatform* (*QXVCommonDialogGetPlatformFunction)();
inline constexpr char kQXVCommonDialogGetPlatform[] = "QXVCommonDialogGetPlatform";

// Frees the library's process-wide panels (none made yet by this library's parts that
// exist); the library's unload does the same. A second call does nothing.
extern "C" typedef void (*QXVCommonDialogProcessDetachFunction)();
inline constexpr char kQXVCommonDialogProcessDetach[] = "QXVCommonDialogProcessDetach";

extern "C" QXV_QCD_CLASS ICOPlatform* QXVCommonDialogSetPlatform(ICOPlatform* platform);
extern "C" QXV_QCD_CLASS ICOPlatform* QXVCommonDialogGetPlatform();
extern "C" QXV_QCD_CLASS void QXVCommonDialogProcessDetach();
