/*
 * Splits the process's own wide command line anew at each call and converts the wanted argument to
 * UTF-8, so callers need no argv.
 */
#include "platform_win32/win32/support/CommandLineArgument.h"

#include <windows.h>

#include <shellapi.h>

std::string CommandLineArgument(int index, const std::string& fallback)
{
    int count = 0;
    LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::string argument = fallback;
    if (arguments != nullptr && index >= 0 && count > index) {
        const int length =
            ::WideCharToMultiByte(CP_UTF8, 0, arguments[index], -1, nullptr, 0, nullptr, nullptr);
        // The length includes the terminating null: an empty argument gives 1 and a failed
        // conversion 0, and both keep the fallback.
        if (length > 1) {
            argument.assign(static_cast<size_t>(length), '\0');
            ::WideCharToMultiByte(CP_UTF8, 0, arguments[index], -1, argument.data(), length, nullptr,
                                  nullptr);
            argument.resize(static_cast<size_t>(length - 1));
        }
    }
    if (arguments != nullptr)
        ::LocalFree(arguments);
    return argument;
}
