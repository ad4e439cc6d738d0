/*
 * Checks the virtual tables of the platform object, the services it hands out and the callback
 * interfaces used for enumeration. A virtual call is compiled to a position in the table, so code
 * built against an older order would land in the wrong method if an entry moved. Each test gives
 * ExpectSlotOrder the interface, the slot of its first listed method and the methods in order. The
 * tests share no state and can run in any order, but their numbers are linked: the file and folder
 * tests start where the byte stream rows end.
 */
#include <gtest/gtest.h>

#include "CO/ICOAssembler.h"
#include "CO/ICOByteStream.h"
#include "CO/ICOClipboard.h"
#include "CO/ICOEventSystem.h"
#include "CO/ICOFile.h"
#include "CO/ICOFileEnumerator.h"
#include "CO/ICOFileSystem.h"
#include "CO/ICOFolder.h"
#include "CO/ICOFontEnumerator.h"
#include "CO/ICOPlatform.h"
#include "include/support/VirtualSlot.h"

// The slot order of the platform object and its services; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

// This is the longest table here, with 46 operations before the destructor. An operation inserted
// in the middle would push each later one down by a slot, so a change to the interface has to keep
// the existing rows where they are.
TEST(PlatformSlotOrderTest, ICOPlatform)
{
    // With a start of 0, a row's index is its slot: GetName is 0, GetClipboard 33, GetFileSystem
    // 34, GetEventSystem 36 and GetAssembler 39. The rows with Reserved in their names hold
    // positions too: GetReservedWord is slot 1, GetReservedService 40, ReservedCheck 42 and
    // ReservedNotify 45. Dropping GetReservedWord, for example, would move GetDpi from 2 to 1 and
    // shift everything after it.
    ExpectSlotOrder<ICOPlatform>("ICOPlatform", 0,
                                 {
                                     QXV_SLOT(ICOPlatform, GetName),
                                     QXV_SLOT(ICOPlatform, GetReservedWord),
                                     QXV_SLOT(ICOPlatform, GetDpi),
                                     QXV_SLOT(ICOPlatform, Random),
                                     QXV_SLOT(ICOPlatform, GetStartSeconds),
                                     QXV_SLOT(ICOPlatform, GetPathSeparator),
                                     QXV_SLOT(ICOPlatform, CreateUuid),
                                     QXV_SLOT(ICOPlatform, MakeUniqueIdHex),
                                     QXV_SLOT(ICOPlatform, MakeUniqueIdBase64),
                                     QXV_SLOT(ICOPlatform, MakeUniqueIdBase32),
                                     QXV_SLOT(ICOPlatform, GetModifierKeys),
                                     QXV_SLOT(ICOPlatform, IsKeyDown),
                                     QXV_SLOT(ICOPlatform, GetTickCount),
                                     QXV_SLOT(ICOPlatform, GetElapsedMs),
                                     QXV_SLOT(ICOPlatform, GetUtcDateTime),
                                     QXV_SLOT(ICOPlatform, GetUtcDate),
                                     QXV_SLOT(ICOPlatform, GetTimeOfDay),
                                     QXV_SLOT(ICOPlatform, UnixTimeToDateTime),
                                     QXV_SLOT(ICOPlatform, GetTimeZoneHours),
                                     QXV_SLOT(ICOPlatform, GetWorkArea),
                                     QXV_SLOT(ICOPlatform, GetConfig),
                                     QXV_SLOT(ICOPlatform, SetConfig),
                                     QXV_SLOT(ICOPlatform, GetSettingText1),
                                     QXV_SLOT(ICOPlatform, SetSettingText1),
                                     QXV_SLOT(ICOPlatform, GetAppName),
                                     QXV_SLOT(ICOPlatform, SetAppName),
                                     QXV_SLOT(ICOPlatform, GetSettingText2),
                                     QXV_SLOT(ICOPlatform, SetSettingText2),
                                     QXV_SLOT(ICOPlatform, SetHomeFolder),
                                     QXV_SLOT(ICOPlatform, ReadSurfaceSetting),
                                     QXV_SLOT(ICOPlatform, CreateNativeWindow),
                                     QXV_SLOT(ICOPlatform, ReleaseNativeWindow),
                                     QXV_SLOT(ICOPlatform, GetAddinWindow),
                                     QXV_SLOT(ICOPlatform, GetClipboard),
                                     QXV_SLOT(ICOPlatform, GetFileSystem),
                                     QXV_SLOT(ICOPlatform, GetAVDevices),
                                     QXV_SLOT(ICOPlatform, GetEventSystem),
                                     QXV_SLOT(ICOPlatform, GetNetSystem),
                                     QXV_SLOT(ICOPlatform, GetSerialCluster),
                                     QXV_SLOT(ICOPlatform, GetAssembler),
                                     QXV_SLOT(ICOPlatform, GetReservedService),
                                     QXV_SLOT(ICOPlatform, LoadGuiPlugin),
                                     QXV_SLOT(ICOPlatform, ReservedCheck),
                                     QXV_SLOT(ICOPlatform, OpenShellTarget),
                                     QXV_SLOT(ICOPlatform, EnumerateFonts),
                                     QXV_SLOT(ICOPlatform, ReservedNotify),
                                     kDestructorRow,
                                 });
}

// The two reserved entries are what place the transform at slot 2. They have to stay in the
// interface even if nothing calls them, because removing both would make InverseDct8x8 slot 0.
TEST(PlatformSlotOrderTest, ICOAssembler)
{
    // Release is an ordinary operation at slot 3 and is listed separately from the destructor,
    // which follows it. The two are different entries, so one can't stand in for the other in this
    // list.
    ExpectSlotOrder<ICOAssembler>("ICOAssembler", 0,
                                  {
                                      QXV_SLOT(ICOAssembler, Reserved1),
                                      QXV_SLOT(ICOAssembler, Reserved2),
                                      QXV_SLOT(ICOAssembler, InverseDct8x8),
                                      QXV_SLOT(ICOAssembler, Release),
                                      kDestructorRow,
                                  });
}

// The list has no destructor row, unlike those of the platform, the assembler, the event system
// and the file system. It ends at FreeText, so this test says nothing about what may follow slot
// 3.
TEST(PlatformSlotOrderTest, ICOClipboard)
{
    // GetText at slot 2 and FreeText at slot 3 are neighbours, and swapping them would still
    // compile for callers that use the names. Only code built against the earlier order would
    // notice, which is why the order is checked here rather than left to the compiler.
    ExpectSlotOrder<ICOClipboard>("ICOClipboard", 0,
                                  {
                                      QXV_SLOT(ICOClipboard, HasText),
                                      QXV_SLOT(ICOClipboard, SetText),
                                      QXV_SLOT(ICOClipboard, GetText),
                                      QXV_SLOT(ICOClipboard, FreeText),
                                  });
}

// Publisher and timer access comes first, then the threader and the close request, then the four
// factories for threads, pools, lockers and waiters. The interfaces of those products have slot
// tests of their own under EV.
TEST(PlatformSlotOrderTest, ICOEventSystem)
{
    // From 0, GetThreader is slot 5, CreateThread is 7 and CreateWaiter is 10. Release follows at
    // 11, and the destructor row closes the list.
    ExpectSlotOrder<ICOEventSystem>("ICOEventSystem", 0,
                                    {
                                        QXV_SLOT(ICOEventSystem, GetRootPublisher),
                                        QXV_SLOT(ICOEventSystem, GetTimerPublisher),
                                        QXV_SLOT(ICOEventSystem, GetTimerChannel),
                                        QXV_SLOT(ICOEventSystem, AttachTimer),
                                        QXV_SLOT(ICOEventSystem, AttachTimerToRoot),
                                        QXV_SLOT(ICOEventSystem, GetThreader),
                                        QXV_SLOT(ICOEventSystem, RequestClose),
                                        QXV_SLOT(ICOEventSystem, CreateThread),
                                        QXV_SLOT(ICOEventSystem, CreateThreadPool),
                                        QXV_SLOT(ICOEventSystem, CreateLocker),
                                        QXV_SLOT(ICOEventSystem, CreateWaiter),
                                        QXV_SLOT(ICOEventSystem, Release),
                                        kDestructorRow,
                                    });
}

// Here the destructor isn't the last row. The 34 operations from GetHomeFolder to Release fill
// slots 0 to 33, the destructor comes next, and two more operations stand after it. Moving those
// two up beside their relatives would shift the destructor and break callers that delete through
// the old position.
TEST(PlatformSlotOrderTest, ICOFileSystem)
{
    // Related names aren't always adjacent: EnumerateShellNonFolders is slot 29, while
    // EnumerateShellNonFoldersBrief stands after the destructor. Place a new operation by its
    // slot, not by its topic; adding it after DescribeShellItem leaves the listed positions
    // unchanged.
    ExpectSlotOrder<ICOFileSystem>("ICOFileSystem", 0,
                                   {
                                       QXV_SLOT(ICOFileSystem, GetHomeFolder),
                                       QXV_SLOT(ICOFileSystem, GetHomeParent),
                                       QXV_SLOT(ICOFileSystem, GetDrives),
                                       QXV_SLOT(ICOFileSystem, GetDiskSpace),
                                       QXV_SLOT(ICOFileSystem, GetRoomiestDrive),
                                       QXV_SLOT(ICOFileSystem, OpenFolder),
                                       QXV_SLOT(ICOFileSystem, OpenFile),
                                       QXV_SLOT(ICOFileSystem, CopyFile),
                                       QXV_SLOT(ICOFileSystem, MoveFile),
                                       QXV_SLOT(ICOFileSystem, RotateBackups),
                                       QXV_SLOT(ICOFileSystem, Rename),
                                       QXV_SLOT(ICOFileSystem, CreateLink),
                                       QXV_SLOT(ICOFileSystem, DeleteFile),
                                       QXV_SLOT(ICOFileSystem, CreateFolder),
                                       QXV_SLOT(ICOFileSystem, CopyTree),
                                       QXV_SLOT(ICOFileSystem, MoveTree),
                                       QXV_SLOT(ICOFileSystem, DeleteTree),
                                       QXV_SLOT(ICOFileSystem, GetFileIcon),
                                       QXV_SLOT(ICOFileSystem, GetCreationTime),
                                       QXV_SLOT(ICOFileSystem, GetWriteTime),
                                       QXV_SLOT(ICOFileSystem, GetAccessTime),
                                       QXV_SLOT(ICOFileSystem, GetFileTimes),
                                       QXV_SLOT(ICOFileSystem, SetFileTimes),
                                       QXV_SLOT(ICOFileSystem, GetFileInfo),
                                       QXV_SLOT(ICOFileSystem, GetTreeSize),
                                       QXV_SLOT(ICOFileSystem, Exists),
                                       QXV_SLOT(ICOFileSystem, EnumerateFolder),
                                       QXV_SLOT(ICOFileSystem, GetDesktopFolder),
                                       QXV_SLOT(ICOFileSystem, EnumerateShellItems),
                                       QXV_SLOT(ICOFileSystem, EnumerateShellNonFolders),
                                       QXV_SLOT(ICOFileSystem, GetShellItemPath),
                                       QXV_SLOT(ICOFileSystem, AddRefShellItem),
                                       QXV_SLOT(ICOFileSystem, ReleaseShellItem),
                                       QXV_SLOT(ICOFileSystem, Release),
                                       kDestructorRow,
                                       QXV_SLOT(ICOFileSystem, EnumerateShellNonFoldersBrief),
                                       QXV_SLOT(ICOFileSystem, DescribeShellItem),
                                   });
}

// This table is the base for two others. Its 20 rows begin at 22, so they cover slots 22 to 41,
// and the next free position is 42, the number that the file and folder tests start from. Adding a
// row here means raising both of those numbers as well.
TEST(PlatformSlotOrderTest, ICOByteStream)
{
    // The first 22 slots match the operation count of IQXVObject, so IsOpen is slot 22. Read is
    // the tenth row and so slot 31, Write is 32, and Close, the twentieth, is 41. No destructor
    // row appears, because the file and folder lists place it after their own SetPath.
    ExpectSlotOrder<ICOByteStream>("ICOByteStream", 22,
                                   {
                                       QXV_SLOT(ICOByteStream, IsOpen),
                                       QXV_SLOT(ICOByteStream, GetFileName),
                                       QXV_SLOT(ICOByteStream, GetExtension),
                                       QXV_SLOT(ICOByteStream, GetPath),
                                       QXV_SLOT(ICOByteStream, GetSize),
                                       QXV_SLOT(ICOByteStream, Tell),
                                       QXV_SLOT(ICOByteStream, GetTimes),
                                       QXV_SLOT(ICOByteStream, SetTimes),
                                       QXV_SLOT(ICOByteStream, GetWriteSeconds),
                                       QXV_SLOT(ICOByteStream, Read),
                                       QXV_SLOT(ICOByteStream, Write),
                                       QXV_SLOT(ICOByteStream, Flush),
                                       QXV_SLOT(ICOByteStream, Seek),
                                       QXV_SLOT(ICOByteStream, SeekEnd),
                                       QXV_SLOT(ICOByteStream, SeekRelative),
                                       QXV_SLOT(ICOByteStream, CreateIterator),
                                       QXV_SLOT(ICOByteStream, IsFolder),
                                       QXV_SLOT(ICOByteStream, Open),
                                       QXV_SLOT(ICOByteStream, CreateChild),
                                       QXV_SLOT(ICOByteStream, Close),
                                   });
}

// Only the part after the byte stream operations is listed, since the test above covers slots 22
// to 41.
TEST(PlatformSlotOrderTest, ICOFile)
{
    // 42 is 22 plus the 20 byte stream rows. A wrong start would compare SetPath with some other
    // entry even if the interface itself were unchanged.
    ExpectSlotOrder<ICOFile>("ICOFile", 42,
                             {
                                 QXV_SLOT(ICOFile, SetPath),
                                 kDestructorRow,
                             });
}

// A folder has the same layout as a file, but its SetPath is declared separately and needs its own
// check: a change to one interface wouldn't show in the test of the other.
TEST(PlatformSlotOrderTest, ICOFolder)
{
    // SetPath is again slot 42, directly after Close at 41, with the destructor behind it.
    ExpectSlotOrder<ICOFolder>("ICOFolder", 42,
                               {
                                   QXV_SLOT(ICOFolder, SetPath),
                                   kDestructorRow,
                               });
}

// Here the calls run the other way: the enumerating code calls methods that a client implements. A
// changed order would therefore send an entry to the wrong handler in an implementation built
// earlier, such as a shell folder arriving at OnShellItem.
TEST(PlatformSlotOrderTest, ICOFileEnumerator)
{
    // OnEntry is slot 0, OnShellFolder 1 and OnShellItem 2, with no destructor row in the list.
    ExpectSlotOrder<ICOFileEnumerator>("ICOFileEnumerator", 0,
                                       {
                                           QXV_SLOT(ICOFileEnumerator, OnEntry),
                                           QXV_SLOT(ICOFileEnumerator, OnShellFolder),
                                           QXV_SLOT(ICOFileEnumerator, OnShellItem),
                                       });
}

// Even a single method is worth pinning, because a virtual destructor or another method declared
// ahead of OnFont would move it away from slot 0.
TEST(PlatformSlotOrderTest, ICOFontEnumerator)
{
    ExpectSlotOrder<ICOFontEnumerator>("ICOFontEnumerator", 0,
                                       {
                                           QXV_SLOT(ICOFontEnumerator, OnFont),
                                       });
}

} // namespace
