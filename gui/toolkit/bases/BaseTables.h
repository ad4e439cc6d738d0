#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "QUI/ForwardQUI.h"
#include "common/object/RefPtr.h"

class CQuiControl;
class IQuiBoxBase;
class IQuiFlipBase;

// The shared base tables of the box, buddy and flip kinds: each base's outer object holds
// its table and fills it on the first call by name.

// A reference to the registry's configer of the table; empty when the registry is missing.
RefPtr<IQuiConfiger> HoldBaseTable(const char* table);

// The one argument of the kind in a method's list (put in *value), or the status that
// refuses the list: kCallBadArgumentCount for a missing list or another count,
// kCallBadArgumentKind for an argument of another kind.
int OneArgumentOfKind(IBDValueList* arguments, int16_t kind, IBDValue** value);

// A base's calls by name: its table, then the shared control table.
int CallThroughBaseTable(IQuiConfiger* table, void (*registerMethods)(IQuiConfiger*), CQuiControl* control,
                         const char* name, IBDValueList* arguments, IBDValue* result, uintptr_t extra);
int SetThroughBaseTable(IQuiConfiger* table, void (*registerProperties)(IQuiConfiger*), CQuiControl* control,
                        const char* name, IBDValue* value, uintptr_t extra);

void RegisterBoxBaseMethods(IQuiConfiger* table);
void RegisterBoxBaseProperties(IQuiConfiger* table);
void RegisterBuddyMethods(IQuiConfiger* table);
void RegisterFlipBaseMethods(IQuiConfiger* table);
void RegisterFlipBaseProperties(IQuiConfiger* table);

// The base tables' properties as the bases' SaveProperties write them, under the tables'
// names and read back through them: "direction" (a keyword) of a box base, "use_maxsize"
// (0 or 1) of a flip base.
void SaveBoxBaseProperties(IQuiBoxBase* box, IBDPropBag* properties);
void SaveFlipBaseProperties(IQuiFlipBase* flip, IBDPropBag* properties);
