#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

#include "platform_win32/files/QFSPath.h"

// A fresh folder under the system's temporary folder for one test, removed with what it
// holds when the test ends. Paths are UTF-8 and end without a separator.
class TempFolder
{
public:
    TempFolder()
    {
        wchar_t temp[MAX_PATH + 1] = {};
        ::GetTempPathW(MAX_PATH, temp);
        static int s_serial = 0;
        wchar_t name[64];
        std::swprintf(name, 64, L"qxv_files_%lu_%d", ::GetCurrentProcessId(), ++s_serial);
        m_root = std::wstring(temp) + name;
        ::CreateDirectoryW(m_root.c_str(), nullptr);
    }
    ~TempFolder() { Remove(m_root); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, or a path under it.
    std::string Path(const std::string& relative = "") const
    {
        std::string root = ToUtf8(reinterpret_cast<const char16_t*>(m_root.c_str()));
        return relative.empty() ? root : root + "\\" + relative;
    }

    // Writes a file under the folder.
    void Write(const std::string& relative, const std::string& content) const
    {
        std::wstring path = Wide(Path(relative));
        if (FILE* file = ::_wfopen(path.c_str(), L"wb")) {
            std::fwrite(content.data(), 1, content.size(), file);
            std::fclose(file);
        }
    }
    // A file's bytes; "<missing>" when it cannot be read.
    std::string Read(const std::string& relative) const
    {
        std::wstring path = Wide(Path(relative));
        FILE* file = ::_wfopen(path.c_str(), L"rb");
        if (file == nullptr)
            return "<missing>";
        std::string content;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            content.append(buffer, n);
        std::fclose(file);
        return content;
    }
    void MakeFolder(const std::string& relative) const
    {
        ::CreateDirectoryW(Wide(Path(relative)).c_str(), nullptr);
    }
    bool IsThere(const std::string& relative) const
    {
        return ::GetFileAttributesW(Wide(Path(relative)).c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    static std::wstring Wide(const std::string& path)
    {
        std::u16string units = ToUtf16(path.c_str());
        return std::wstring(units.begin(), units.end());
    }

private:
    // The fixture's own clean-up, independent of the code under test.
    static void Remove(const std::wstring& path)
    {
        WIN32_FIND_DATAW data{};
        HANDLE find = ::FindFirstFileW((path + L"\\*").c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                std::wstring name = data.cFileName;
                if (name == L"." || name == L"..")
                    continue;
                std::wstring child = path + L"\\" + name;
                if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                    !(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
                    Remove(child);
                else if (!::DeleteFileW(child.c_str()))
                    ::RemoveDirectoryW(child.c_str());
            } while (::FindNextFileW(find, &data));
            ::FindClose(find);
        }
        ::RemoveDirectoryW(path.c_str());
    }

    std::wstring m_root;
};
