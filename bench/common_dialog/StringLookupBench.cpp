// The dialog texts' lookups: LoadQcdString through the resource manager over the library's
// own string file, against a std::unordered_map holding the same file's pairs. Each
// iteration asks 100,000 lookups, cycling through 50 keys of the file.
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

#include "QCD/CQcdCaption.h"
#include "common/runtime/LQPlatformHolder.h"
#include "resource/manager/IGPResourceImpl.h"
#include "resource/support/TestFileSystem.h"

namespace {

constexpr int kQcdLookups = 100000;
constexpr size_t kQcdKeys = 50;

const std::string& QcdStringFileText()
{
    static const std::string text = [] {
        std::ifstream file(QXV_QCD_STRING_FILE, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }();
    return text;
}

// The file's pairs as a plain splitter reads them: comments and blank lines skipped, the key
// up to the first '=', the value to the end of the line.
std::unordered_map<std::string, std::string> QcdSplitPairs(const std::string& text)
{
    std::unordered_map<std::string, std::string> pairs;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t equals = line.find('=');
        if (line.empty() || line[0] == ';' || equals == std::string::npos)
            continue;
        pairs.emplace(line.substr(0, equals), line.substr(equals + 1));
    }
    return pairs;
}

// 50 keys of the file, its keys repeated in order when it holds fewer.
const std::vector<std::string>& QcdBenchKeys()
{
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> inFile;
        std::istringstream lines(QcdStringFileText());
        for (std::string line; std::getline(lines, line);) {
            const size_t equals = line.find('=');
            if (!line.empty() && line[0] != ';' && equals != std::string::npos)
                inFile.push_back(line.substr(0, equals));
        }
        std::vector<std::string> chosen;
        for (size_t index = 0; !inFile.empty() && chosen.size() < kQcdKeys; ++index)
            chosen.push_back(inFile[index % inFile.size()]);
        return chosen;
    }();
    return keys;
}

// The resource manager over an in-memory file system holding the string file.
class QcdStringResourceScope
{
public:
    QcdStringResourceScope()
    {
        m_files.WriteFile("C:/app/Resource/Strings/common_dialog.txt", QcdStringFileText());
        SharedResourcePlatform().files = &m_files;
        m_manager->SetPlatform(&SharedResourcePlatform(), nullptr);
        m_manager->SetRootFolder("C:/app/", nullptr);
        SetGPResource(m_manager.Get());
    }
    ~QcdStringResourceScope()
    {
        SetGPResource(nullptr);
        SharedResourcePlatform().files = nullptr;
    }
    QcdStringResourceScope(const QcdStringResourceScope&) = delete;
    QcdStringResourceScope& operator=(const QcdStringResourceScope&) = delete;

private:
    TestFileSystem m_files;
    RefPtr<IGPResourceImpl> m_manager = RefPtr<IGPResourceImpl>::Adopt(new IGPResourceImpl());
};

void BM_LoadQcdString(benchmark::State& state)
{
    QcdStringResourceScope scope;
    const std::vector<std::string>& keys = QcdBenchKeys();
    for (auto _ : state) {
        size_t total = 0;
        for (int lookup = 0; lookup < kQcdLookups; ++lookup)
            total += CQcdCaption::LoadQcdString(keys[static_cast<size_t>(lookup) % keys.size()].c_str())[0];
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kQcdLookups);
}
BENCHMARK(BM_LoadQcdString)->Unit(benchmark::kMillisecond);

// The yardstick: the same lookups in a map of the same pairs, answering the key when absent.
void BM_UnorderedMapLookup(benchmark::State& state)
{
    const std::unordered_map<std::string, std::string> pairs = QcdSplitPairs(QcdStringFileText());
    const std::vector<std::string>& keys = QcdBenchKeys();
    for (auto _ : state) {
        size_t total = 0;
        for (int lookup = 0; lookup < kQcdLookups; ++lookup) {
            const std::string& key = keys[static_cast<size_t>(lookup) % keys.size()];
            const auto found = pairs.find(key);
            total += (found != pairs.end() ? found->second : key)[0];
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kQcdLookups);
}
BENCHMARK(BM_UnorderedMapLookup)->Unit(benchmark::kMillisecond);

} // namespace
