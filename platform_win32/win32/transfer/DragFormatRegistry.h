#pragma once

#include <cstdint>

// The one registered private clipboard format of drags, which carries custom objects. Its
// system name is the base name, "@" and the fixed suffix: programs exchanging custom drags
// must agree on both.
constexpr char kDragFormatBaseName[] = "636167_custom_321123";
constexpr char kDragFormatSuffix[] = "qxv.transfer.1";

// The format's number: registered with the system on the first call of the process and
// kept in a registry made then; 0 when the system refuses it (a later call tries again).
uint32_t RegisterDragClipboardFormat();
// Frees the registry; the library's unload calls it.
void DestroyDragFormatRegistry();
