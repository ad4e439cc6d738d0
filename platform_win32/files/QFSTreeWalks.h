#pragma once

#include <cstdint>
#include <string>

#include "CO/ICOFileSystem.h"

class IQFSFolderAccess;
class IQFSOutputCopyOrMove;

// The tree walks of ICOFileSystem over the system's folders; see note [tree walks] in
// the .cpp. Each does nothing when its root cannot be listed.

// Every file of source goes to the sink with its destination in destination; with
// Recursive each folder is made in destination and walked the same way.
void CopyOrMoveTree(IQFSFolderAccess& access, const std::u16string& source, const std::u16string& destination,
                    CODepth depth, IQFSOutputCopyOrMove& sink);
void DeleteTree(IQFSFolderAccess& access, const std::u16string& path, CODepth depth, uintptr_t user1,
                uintptr_t user2, COPathCallback callback);
// The kilobytes of every file under path.
double GetTreeSize(IQFSFolderAccess& access, const std::u16string& path, uintptr_t user1, uintptr_t user2,
                   COSizeCallback callback);
void EnumerateFolder(IQFSFolderAccess& access, const std::u16string& folder, const std::u16string& pattern,
                     CODepth depth, uintptr_t userValue, ICOFileEnumerator& enumerator,
                     ICOFileSystem* fileSystem);
// See ICOFileSystem::RotateBackups.
bool RotateBackups(IQFSFolderAccess& access, const std::u16string& path, const std::u16string& suffix,
                   uint8_t count);
