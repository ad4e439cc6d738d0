// A second process for the named-locker tests: it takes the named mutex, says so through
// the "ready" event and holds the mutex until the "release" event is set (at most a
// minute). Arguments: mutex name, ready event name, release event name.
#include <windows.h>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 4)
        return 2;
    HANDLE mutex = ::CreateMutexW(nullptr, FALSE, argv[1]);
    HANDLE ready = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[2]);
    HANDLE release = ::OpenEventW(SYNCHRONIZE, FALSE, argv[3]);
    if (mutex == nullptr || ready == nullptr || release == nullptr)
        return 3;
    ::WaitForSingleObject(mutex, INFINITE);
    ::SetEvent(ready);
    DWORD waited = ::WaitForSingleObject(release, 60000);
    ::ReleaseMutex(mutex);
    ::CloseHandle(release);
    ::CloseHandle(ready);
    ::CloseHandle(mutex);
    return waited == WAIT_OBJECT_0 ? 0 : 4;
}
