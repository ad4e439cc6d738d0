// The document handler of the rich-text click test: writes the document it is handed to the
// answer file. A windows program that makes no window, so that running it neither shows a
// console nor takes the activation from the test's window, or from the next test's.
// Arguments: answer file, document.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3)
        return 2;
    HANDLE answer =
        ::CreateFileW(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (answer == INVALID_HANDLE_VALUE)
        return 3;
    // The document's path as the test reads it back: one line of narrow characters.
    char line[MAX_PATH * 3] = {};
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, argv[2], -1, line, sizeof line - 2, nullptr, nullptr);
    DWORD written = 0;
    bool whole = false;
    if (length > 0) {
        const auto size = static_cast<DWORD>(length - 1);
        line[size] = '\n';
        whole = ::WriteFile(answer, line, size + 1, &written, nullptr) && written == size + 1;
    }
    ::CloseHandle(answer);
    return whole ? 0 : 4;
}
