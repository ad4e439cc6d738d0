#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

// A folder for the files the host's audio tools write during one suite or benchmark, and
// the tools run quietly. The system's Python, where its packages (mutagen) are installed, not a stand-in
// earlier on the path.
class AudioToolFolder
{
public:
    static constexpr const char* kPython = "/usr/bin/python3";

    explicit AudioToolFolder(const std::string& tag)
        : m_folder(std::filesystem::temp_directory_path() /
                   ("qxv-audio-" + tag + "-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(m_folder);
    }
    ~AudioToolFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    AudioToolFolder(const AudioToolFolder&) = delete;
    AudioToolFolder& operator=(const AudioToolFolder&) = delete;

    std::string PathOf(const std::string& name) const { return (m_folder / name).string(); }
    // Runs the command in the folder; true on success.
    bool Run(const std::string& command) const
    {
        return std::system(("cd '" + m_folder.string() + "' && " + command + " >/dev/null 2>&1").c_str()) ==
               0;
    }
    std::string ReadFile(const std::string& name) const
    {
        std::ifstream in(PathOf(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void WriteFile(const std::string& name, const std::string& bytes) const
    {
        std::ofstream out(PathOf(name), std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path m_folder;
};
