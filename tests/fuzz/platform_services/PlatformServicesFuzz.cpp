// The platform's checks of outside text: plug-in paths from names the command line gives,
// and shell targets from links in loaded documents. A plug-in path accepted lies under the
// home folder (no "..", drive or stream colon, or leading separator after it); a shell
// target accepted holds no control character and, unless it is a web or mail link, names no
// program. The input is split at its first two zero bytes into home, prefix and name.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform_win32/services/QXVPluginPath.h"
#include "platform_win32/services/QXVShellTarget.h"
#include "support/FuzzCheck.h"

namespace {

void Check(bool condition, const char* what)
{
    FuzzCheck(condition, "platform_services", what);
}

bool IsPathSeparator(char c)
{
    return c == '\\' || c == '/';
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char p, char t) { return p == (t >= 'A' && t <= 'Z' ? t - 'A' + 'a' : t); });
}

void CheckPluginPath(const std::string& home, const std::string& prefix, const std::string& name)
{
    std::string path = "unchanged";
    if (!MakePluginPath(home.c_str(), prefix.c_str(), name.c_str(), path)) {
        Check(path == "unchanged", "a refused plug-in path was written");
        return;
    }
    Check(path.compare(0, home.size(), home) == 0, "a plug-in path does not start with the home folder");
    const std::string rest = path.substr(home.size());
    Check(!rest.empty() && !IsPathSeparator(rest[0]), "a plug-in path climbs to the root");
    Check(rest.find(':') == std::string::npos, "a plug-in path names a drive or a stream");
    size_t start = 0;
    for (size_t at = 0; at <= rest.size(); ++at) {
        if (at < rest.size() && !IsPathSeparator(rest[at]))
            continue;
        Check(rest.compare(start, at - start, "..") != 0 || at - start != 2,
              "a plug-in path leaves the home folder");
        start = at + 1;
    }
    Check(rest.size() >= 4 && rest.compare(rest.size() - 4, 4, ".dll") == 0, "a plug-in path is no library");
}

void CheckShellTarget(int kind, const std::string& text)
{
    std::string target = "unchanged";
    if (!MakeShellTarget(kind, text.c_str(), target)) {
        Check(target == "unchanged", "a refused shell target was written");
        return;
    }
    Check(kind == 0 || kind == 1, "a shell target of an unknown kind was accepted");
    Check(std::none_of(target.begin(), target.end(),
                       [](char c) { return static_cast<uint8_t>(c) < 0x20 || c == 0x7F; }),
          "a shell target holds a control character");
    Check(kind == 0 ? target == text : StartsWithNoCase(target, "mailto:"),
          "a shell target differs from its text");
    if (StartsWithNoCase(target, "http://") || StartsWithNoCase(target, "https://") ||
        StartsWithNoCase(target, "mailto:"))
        return;
    const size_t slash = target.find_last_of("\\/");
    std::string last = target.substr(slash == std::string::npos ? 0 : slash + 1);
    while (!last.empty() && (last.back() == '.' || last.back() == ' '))
        last.pop_back(); // the system ignores them: "x.exe. " runs x.exe
    for (const std::string program :
         {".exe", ".bat", ".cmd", ".com", ".lnk", ".scr", ".msi", ".js", ".vbs"}) {
        const bool endsWith = last.size() >= program.size() &&
                              StartsWithNoCase(last.substr(last.size() - program.size()), program);
        Check(!endsWith, "a shell target names a program");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Pieces as the calls see them: each ends at the next zero byte.
    std::string pieces[3];
    size_t at = 0;
    for (std::string& piece : pieces) {
        piece = std::string(reinterpret_cast<const char*>(data) + at, size - at).c_str();
        at = std::min(size, at + piece.size() + 1);
    }
    CheckPluginPath(pieces[0], pieces[1], pieces[2]);
    for (int kind = -1; kind <= 2; ++kind)
        CheckShellTarget(kind, pieces[0]);
    return 0;
}
