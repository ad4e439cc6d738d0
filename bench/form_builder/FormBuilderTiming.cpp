#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BD/BDDataAccessTypes.h"
#include "BD/IBDDataAccess.h"
#include "BD/IBDFieldList.h"
#include "BD/IBDPropBag.h"
#include "BD/IBDRecordData.h"
#include "BD/IBDTableData.h"
#include "BD/IBDTableIndex.h"
#include "QXV/IQXVData.h"
#include "QXV/QXVDataExports.h"
#include "common/object/RefPtr.h"
#include "form_builder/win32/FormBuilderTestHost.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ProgramFolder.h"

namespace {

// The store's shape and the runs: 1,000 top-level folders of four forms each, five runs;
// the command line may give other counts (top-level folders, forms each, runs).
int g_topLevelEntries = 1000;
int g_childrenEach = 4;
int g_runs = 5;

IQXVData* TimingDataFactory(FormBuilderTestHost& host)
{
    HMODULE library =
        ::LoadLibraryExW((ProgramFolder() + L"QXVData.dll").c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    auto get = reinterpret_cast<GetQXVDataPtrFunction>(
        reinterpret_cast<void*>(::GetProcAddress(library, kGetQXVDataPtr)));
    IQXVData* data = get != nullptr ? get() : nullptr;
    if (data != nullptr)
        data->SetPlatform(host.Platform(), host.Resource());
    return data;
}

std::string TimingId(int number)
{
    char id[32];
    std::snprintf(id, sizeof id, "t%021d", number);
    return id;
}

// The top-level folders with their forms, defined as the designer defines its table.
bool FillStore(IQXVData* data, const std::string& path)
{
    RefPtr<IBDDataAccess> access = RefPtr<IBDDataAccess>::Adopt(data->GetDataAccess("qxvdb"));
    if (!access || !access->Open(path.c_str()))
        return false;
    IBDTableData* table = access->CreateTable("TForm");
    IBDFieldList* fields = table->GetFieldList();
    for (const char* name : {"FID", "FPID", "FName"})
        fields->AddField(name, BDFieldKind::Text, BDFieldNames::Unique);
    fields->AddField("FType", BDFieldKind::Int, BDFieldNames::Unique);
    fields->AddField("FDesc", BDFieldKind::Text, BDFieldNames::Unique);
    table->AddIndex("index1", IBDTableIndex::kUniqueKind)->AddKeyField("FID");
    table->AddIndex("index2", 0)->AddKeyField("FName");
    table->AddIndex("index3", 0)->AddKeyField("FPID");
    if (access->Save() != kBDWriteDone)
        return false;
    // Filled in memory and written at once: 5,000 single inserts would each append to the
    // table file. Deleting one extra record rewrites the file with all the others.
    int number = 0;
    for (int top = 0; top < g_topLevelEntries; ++top) {
        const std::string folder = TimingId(++number);
        for (int child = -1; child < g_childrenEach; ++child) {
            RefPtr<IBDRecordData> record = RefPtr<IBDRecordData>::Adopt(data->NewRecordData(5));
            if (!record)
                return false;
            const std::string id = child < 0 ? folder : TimingId(++number);
            record->SetText(0, id.c_str());
            record->SetText(1, child < 0 ? "0" : folder.c_str());
            record->SetText(2, ("Entry " + std::to_string(number)).c_str());
            record->SetInt(3, child < 0 ? 0 : 1);
            record->SetText(4, "");
            if (table->AddRecord(record.Get()) < 0)
                return false;
        }
    }
    RefPtr<IBDRecordData> extra = RefPtr<IBDRecordData>::Adopt(data->NewRecordData(5));
    extra->SetText(0, "extra");
    extra->SetText(1, "extra");
    table->AddRecord(extra.Get());
    RefPtr<IBDPropBag> key = RefPtr<IBDPropBag>::Adopt(data->NewPropBag());
    key->SetString("FID", "extra", BDSetMode::Replace);
    if (access->Delete("TForm", key.Get()) != kBDWriteDone)
        return false;
    access->Close();
    return true;
}

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to)
{
    LARGE_INTEGER frequency{};
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 /
           static_cast<double>(frequency.QuadPart);
}

// The yardstick: the data library opens the database and reads every record of the table.
double ReadAllRecords(IQXVData* data, const std::string& path, int* count)
{
    LARGE_INTEGER start{};
    LARGE_INTEGER end{};
    ::QueryPerformanceCounter(&start);
    RefPtr<IBDDataAccess> access = RefPtr<IBDDataAccess>::Adopt(data->GetDataAccess("qxvdb"));
    *count = access && access->Open(path.c_str()) ? access->LoadTableByName("TForm") : -1;
    ::QueryPerformanceCounter(&end);
    if (access)
        access->Close();
    return Milliseconds(start, end);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

constexpr const char* kYardstickOption = "--yardstick";

// The yardstick's one run in this process: the toolkit's test application window, started
// and measured as the designer is. It closes itself from its own timers, which may still be
// pending when its run ends, so every run has a process of its own.
int RunYardstickOnce()
{
    FormBuilderTestHost host;
    const int status = host.RunApplication("QXVTestWindowApp", [](HWND) {});
    std::printf("%.3f\n", status >= 0 ? host.GetFirstPaintMilliseconds() : -1.0);
    return 0;
}

// The yardstick's first paint in a child process of this program; -1 when it has none. The
// child's second argument is the application's results folder, where it saves its picture.
double YardstickFirstPaint()
{
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::string results = TestResultsPath("");
    std::wstring command = L"\"" + std::wstring(self) + L"\" --yardstick \"" +
                           std::wstring(results.begin(), results.end()) + L".\"";
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE output = nullptr;
    HANDLE childOutput = nullptr;
    if (!::CreatePipe(&output, &childOutput, &inherited, 1 << 16))
        return -1;
    ::SetHandleInformation(output, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = childOutput;
    startup.hStdError = childOutput;
    PROCESS_INFORMATION process{};
    const BOOL started = ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                          nullptr, &startup, &process);
    ::CloseHandle(childOutput);
    std::string reported;
    if (started) {
        char buffer[4096];
        DWORD read = 0;
        while (::ReadFile(output, buffer, sizeof buffer, &read, nullptr) && read > 0)
            reported.append(buffer, read);
        ::WaitForSingleObject(process.hProcess, 60000);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
    ::CloseHandle(output);
    // The figure is the last line the child printed.
    const size_t line = reported.find_last_of('\n', reported.size() > 1 ? reported.size() - 2 : 0);
    return reported.empty() ? -1 : std::atof(reported.c_str() + (line == std::string::npos ? 0 : line + 1));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == kYardstickOption)
        return RunYardstickOnce();
    if (argc > 3) {
        g_topLevelEntries = std::max(1, std::atoi(argv[1]));
        g_childrenEach = std::max(0, std::atoi(argv[2]));
        g_runs = std::max(1, std::atoi(argv[3]));
    }
    // The designer on an empty store first, with the wineserver warm: its first paint. Each
    // host points the process's resource manager at its own root, so this one goes first. A
    // window drawn without WM_PAINT (a layered one) has no figure.
    std::vector<double> firstPaints;
    {
        FormBuilderTestHost empty;
        for (int run = 0; run < g_runs; ++run) {
            if (empty.RunDesigner([](HWND) {}) != 0) {
                std::printf("The designer did not start on an empty store.\n");
                return 1;
            }
            if (empty.GetFirstPaintMilliseconds() >= 0)
                firstPaints.push_back(empty.GetFirstPaintMilliseconds());
        }
    }
    std::vector<double> yardsticks;
    for (int run = 0; run < g_runs; ++run) {
        const double paint = YardstickFirstPaint();
        if (paint >= 0)
            yardsticks.push_back(paint);
    }
    if (firstPaints.empty() || yardsticks.empty()) {
        std::printf("first paint: none (designer %zu runs, test application window %zu runs painted)\n",
                    firstPaints.size(), yardsticks.size());
    } else {
        const double designer = Median(firstPaints);
        const double yardstick = Median(yardsticks);
        std::printf("medians of %zu and %zu runs: designer first paint %.1f ms (target 1500 ms), test "
                    "application window %.1f ms, ratio %.2f (target 3)\n",
                    firstPaints.size(), yardsticks.size(), designer, yardstick,
                    yardstick > 0 ? designer / yardstick : 0.0);
    }
    FormBuilderTestHost host;
    IQXVData* data = host.IsReady() ? TimingDataFactory(host) : nullptr;
    const std::string path = Utf8Of(host.Root() + L"Data\\form_builder.qxvdb");
    if (data == nullptr || !FillStore(data, path)) {
        std::printf("The store of the timing could not be made.\n");
        return 1;
    }
    std::vector<double> starts;
    std::vector<double> reads;
    int records = 0;
    for (int run = 0; run < g_runs; ++run) {
        if (host.RunDesigner([](HWND) {}) != 0 || host.GetStartMilliseconds() < 0) {
            std::printf("The designer did not start.\n");
            return 1;
        }
        starts.push_back(host.GetStartMilliseconds());
        reads.push_back(ReadAllRecords(data, path, &records));
    }
    const double start = Median(starts);
    const double read = Median(reads);
    std::printf(
        "records %d; median of %d runs: designer start %.1f ms, data library read %.1f ms, ratio %.1f\n",
        records, g_runs, start, read, read > 0 ? start / read : 0.0);
    return 0;
}
