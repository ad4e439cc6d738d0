#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "GP/IGPBitmap.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "resource/images/compare/PngFiles.h"
#include "resource/images/registry/CLQImageInstance.h"
#include "resource/support/RgbaPixels.h"

#include <gtest/gtest.h>

// What the comparisons with the host's image tools share: a folder of their files for the
// suite, the tools run quietly, irregular source pictures, and loads through the registry.

// The real tools, not a stand-in earlier on the path.
inline const char* const kConvert = "/usr/bin/convert";

class ToolComparison : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_folder = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                             ("qxv-image-compare-" + std::to_string(::getpid())));
        std::filesystem::create_directories(*s_folder);
    }
    static void TearDownTestSuite()
    {
        std::filesystem::remove_all(*s_folder);
        delete s_folder;
        s_folder = nullptr;
    }

    static std::string PathOf(const std::string& name) { return (*s_folder / name).string(); }
    static bool Run(const std::string& command)
    {
        return std::system((command + " 2>/dev/null").c_str()) == 0;
    }
    // The command with "convert" at its start made the real tool's path, %s the source and
    // %o the output.
    static std::string FillCommand(std::string command, const std::string& source, const std::string& output)
    {
        if (command.rfind("convert", 0) == 0)
            command.replace(0, 7, kConvert);
        command.replace(command.find("%s"), 2, source);
        command.replace(command.find("%o"), 2, output);
        return command;
    }
    // A P6 picture of width x height whose colours come from the list.
    static std::string WritePpm(const std::string& name, int width, int height,
                                const std::vector<uint32_t>& colours)
    {
        std::string path = PathOf(name);
        std::ofstream out(path, std::ios::binary);
        out << "P6\n" << width << " " << height << "\n255\n";
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint32_t c =
                    colours[static_cast<size_t>((x / 3 + y * 5 + x * y) % static_cast<int>(colours.size()))];
                out.put(static_cast<char>(c >> 16)).put(static_cast<char>(c >> 8)).put(static_cast<char>(c));
            }
        return path;
    }
    static std::vector<uint32_t> Colours(int count)
    {
        std::vector<uint32_t> colours;
        for (int i = 0; i < count; ++i)
            colours.push_back((static_cast<uint32_t>(i) * 0x3F1D27u + 0x102030u) & 0xFFFFFFu);
        return colours;
    }
    // ImageMagick's decoding as 0xAARRGGBB, top row first.
    static std::vector<uint32_t> Reference(const std::string& path)
    {
        std::string raw = PathOf("reference.rgba");
        EXPECT_TRUE(Run(std::string(kConvert) + " '" + path + "' -depth 8 rgba:" + raw)) << path;
        std::string bytes = ReadWholeFile(raw);
        return RgbaPixels(bytes);
    }
    static RefPtr<IGPBitmap> LoadFile(const std::string& path)
    {
        std::string bytes = ReadWholeFile(path);
        RefPtr<CLQImageInstance> registry = MakeRef<CLQImageInstance>();
        return RefPtr<IGPBitmap>::Adopt(
            registry->LoadMemory(bytes.data(), static_cast<int64_t>(bytes.size()), nullptr));
    }

    static inline std::filesystem::path* s_folder = nullptr;
};
