#pragma once

#include <cstdint>

// Control ids of the designer's rows, buttons and tools; events carry them.
inline constexpr int32_t kIdFolderRow = 1000; // a row's id is this plus the entry's type
inline constexpr int32_t kIdFormRow = 1001;
inline constexpr int32_t kIdAddFolder = 11001;
inline constexpr int32_t kIdAddForm = 11002;
inline constexpr int32_t kIdDeleteEntry = 11003;
inline constexpr int32_t kIdNewTopFolder = 11004;
inline constexpr int32_t kIdNewTopForm = 11005;
inline constexpr int32_t kIdTitleFocuser = 12001;
inline constexpr int32_t kIdFirstTool = 20000; // tool n has this plus n
