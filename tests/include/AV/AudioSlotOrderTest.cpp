/*
 * Pins the order of the virtual functions in the audio interfaces. Each test gives ExpectSlotOrder
 * a type, its name, the slot to count from and the expected rows, and a row's place in the list is
 * the slot it must have. Compiled callers reach a virtual function by its place in the table, so
 * moving, inserting or removing one in a header changes which function they call. A deliberate
 * change to a header therefore needs the same change here.
 */
#include <gtest/gtest.h>

#include "AV/AudioSource.h"
#include "AV/IAVDeviceAIterator.h"
#include "AV/IAVDevicePlayback.h"
#include "AV/IAVDevices.h"
#include "AV/IAVTrack.h"
#include "AV/IAVTrackAudio.h"
#include "include/support/VirtualSlot.h"

// The slot order of the audio devices and the sources they play; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

// The reserved methods take slots 0, 1 and 3 and have to stay. Without them Enumerate would move
// from slot 2 to 0 and GetCount from 4 to 1.
TEST(AudioSlotOrderTest, IAVDevices)
{
    // The destructor gets a row of its own kind because C++ does not allow a member pointer to a
    // destructor.
    ExpectSlotOrder<IAVDevices>("IAVDevices", 0,
                                {
                                    QXV_SLOT(IAVDevices, Reserved1),
                                    QXV_SLOT(IAVDevices, Reserved2),
                                    QXV_SLOT(IAVDevices, Enumerate),
                                    QXV_SLOT(IAVDevices, Reserved3),
                                    QXV_SLOT(IAVDevices, GetCount),
                                    QXV_SLOT(IAVDevices, GetDefaultDevice),
                                    kDestructorRow,
                                });
}

// Release is an ordinary method at slot 4, separate from the destructor that follows it at 5.
// Swapping the two would make a caller's Release land on the destructor.
TEST(AudioSlotOrderTest, IAVDeviceAIterator)
{
    ExpectSlotOrder<IAVDeviceAIterator>("IAVDeviceAIterator", 0,
                                        {
                                            QXV_SLOT(IAVDeviceAIterator, First),
                                            QXV_SLOT(IAVDeviceAIterator, Next),
                                            QXV_SLOT(IAVDeviceAIterator, IsDone),
                                            QXV_SLOT(IAVDeviceAIterator, Current),
                                            QXV_SLOT(IAVDeviceAIterator, Release),
                                            kDestructorRow,
                                        });
}

// The reference counting sits in the middle of this table, with AddRef at slot 10 and Release at
// 11. A method added beside its relatives, say after Close, would push both down along with
// everything after them. Even one added after SetFormat, at slot 17, moves the destructor.
TEST(AudioSlotOrderTest, IAVDevicePlayback)
{
    ExpectSlotOrder<IAVDevicePlayback>("IAVDevicePlayback", 0,
                                       {
                                           QXV_SLOT(IAVDevicePlayback, GetId),
                                           QXV_SLOT(IAVDevicePlayback, SetId),
                                           QXV_SLOT(IAVDevicePlayback, SetSource),
                                           QXV_SLOT(IAVDevicePlayback, GetProductName),
                                           QXV_SLOT(IAVDevicePlayback, GetDescription),
                                           QXV_SLOT(IAVDevicePlayback, GetTag),
                                           QXV_SLOT(IAVDevicePlayback, SetTag),
                                           QXV_SLOT(IAVDevicePlayback, Open),
                                           QXV_SLOT(IAVDevicePlayback, Stop),
                                           QXV_SLOT(IAVDevicePlayback, Close),
                                           QXV_SLOT(IAVDevicePlayback, AddRef),
                                           QXV_SLOT(IAVDevicePlayback, Release),
                                           QXV_SLOT(IAVDevicePlayback, GetLabel),
                                           QXV_SLOT(IAVDevicePlayback, GetStatus),
                                           QXV_SLOT(IAVDevicePlayback, FreeBuffer),
                                           QXV_SLOT(IAVDevicePlayback, SetFrameSamples),
                                           QXV_SLOT(IAVDevicePlayback, SetFormat),
                                           kDestructorRow,
                                       });
}

// The list has no destructor row, unlike the device interfaces above. It pins just Fill at slot 0
// and OnFinished at slot 1.
TEST(AudioSlotOrderTest, AudioSource)
{
    ExpectSlotOrder<AudioSource>("AudioSource", 0,
                                 {
                                     QXV_SLOT(AudioSource, Fill),
                                     QXV_SLOT(AudioSource, OnFinished),
                                 });
}

// The first nine rows, slots 0 to 8, are the same as those expected of IAVTrack below, so a change
// to that shared part has to be made in both lists. The audio track's own methods begin with
// GetSampleRate at slot 9 and end with SelectChannels at 12, ahead of the destructor.
TEST(AudioSlotOrderTest, IAVTrackAudio)
{
    ExpectSlotOrder<IAVTrackAudio>("IAVTrackAudio", 0,
                                   {
                                       QXV_SLOT(IAVTrackAudio, Start),
                                       QXV_SLOT(IAVTrackAudio, Stop),
                                       QXV_SLOT(IAVTrackAudio, Seek),
                                       QXV_SLOT(IAVTrackAudio, Read),
                                       QXV_SLOT(IAVTrackAudio, IsFinished),
                                       QXV_SLOT(IAVTrackAudio, SetReadAhead),
                                       QXV_SLOT(IAVTrackAudio, SetLoop),
                                       QXV_SLOT(IAVTrackAudio, AddRef),
                                       QXV_SLOT(IAVTrackAudio, Release),
                                       QXV_SLOT(IAVTrackAudio, GetSampleRate),
                                       QXV_SLOT(IAVTrackAudio, GetChannels),
                                       QXV_SLOT(IAVTrackAudio, GetBitsPerSample),
                                       QXV_SLOT(IAVTrackAudio, SelectChannels),
                                       kDestructorRow,
                                   });
}

// The track's own table ends with its reference counting; the audio track goes on after it.
TEST(AudioSlotOrderTest, IAVTrack)
{
    // Nine rows and no destructor row. A further entry here would claim slot 9, the place where
    // the audio track expects GetSampleRate.
    ExpectSlotOrder<IAVTrack>("IAVTrack", 0,
                              {
                                  QXV_SLOT(IAVTrack, Start),
                                  QXV_SLOT(IAVTrack, Stop),
                                  QXV_SLOT(IAVTrack, Seek),
                                  QXV_SLOT(IAVTrack, Read),
                                  QXV_SLOT(IAVTrack, IsFinished),
                                  QXV_SLOT(IAVTrack, SetReadAhead),
                                  QXV_SLOT(IAVTrack, SetLoop),
                                  QXV_SLOT(IAVTrack, AddRef),
                                  QXV_SLOT(IAVTrack, Release),
                              });
}

} // namespace
