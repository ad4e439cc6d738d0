#pragma once

// The slot counts of the toolkit's interface bases, each the count of its base plus the
// number of operations it adds; the test of each base checks that its table ends there (see
// note [virtual slots] in include/support/VirtualSlot.h).

inline constexpr int kQuiObjectSlots = 22;                         // IQXVObject
inline constexpr int kQuiCallerSlots = 7;                          // IQXVObjectCaller: AddRef to Notify
inline constexpr int kQuiBaseSlots = kQuiObjectSlots + 22;         // IQuiBase
inline constexpr int kQuiContentSlots = kQuiBaseSlots + 22;        // IQuiContent
inline constexpr int kQuiControlSlots = kQuiBaseSlots + 23;        // IQuiControl
inline constexpr int kQuiControlXSlots = kQuiControlSlots + 22;    // IQuiControlX
inline constexpr int kQuiControlYSlots = kQuiControlSlots + 2;     // IQuiControlY
inline constexpr int kQuiBuddySlots = kQuiControlXSlots + 6;       // IQuiBuddy
inline constexpr int kQuiBoxBaseSlots = kQuiControlXSlots + 19;    // IQuiBoxBase
inline constexpr int kQuiFlipBaseSlots = kQuiControlXSlots + 10;   // IQuiFlipBase
inline constexpr int kQuiListBaseSlots = kQuiControlXSlots + 34;   // IQuiListBase
inline constexpr int kQuiTextXSlots = kQuiControlXSlots + 11;      // IQuiTextX
inline constexpr int kQuiTextBaseSlots = kQuiTextXSlots + 18;      // IQuiTextBase
inline constexpr int kQuiRichTextBaseSlots = kQuiTextXSlots + 48;  // IQuiRichTextBase
inline constexpr int kQuiScrollBaseSlots = kQuiControlXSlots + 5;  // IQuiScrollBase
inline constexpr int kQuiButtonSlots = kQuiControlYSlots + 10;     // IQuiButton
inline constexpr int kQuiNoteBookSlots = kQuiControlXSlots + 16;   // IQuiNoteBook
inline constexpr int kQuiPositionerSlots = kQuiControlYSlots + 13; // IQuiPositioner
