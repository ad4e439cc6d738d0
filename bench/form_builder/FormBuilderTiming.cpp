#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BD/BDDataAccessTypes.h"
#include "BD/IBDDataAccess.h"
#include "BD/IBDFieldList.h"
#include "BD/IBDPropBag.h"
#include "BD/IBDRecordData.h"
#include "BD/IBDTableData.h"
#include "BD/IBDTableIndex.h"
#include "CO/ICOFile.h"
#include "CO/ICOFileSystem.h"
#include "CO/ICOPlatform.h"
#include "GP/IGPWidgetSeat.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiControl.h"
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

// One entry of the store: id, parent id ("0" at the top level), name, type (0 a folder, 1 a form).
struct StoreEntry
{
    std::string id;
    std::string parent;
    std::string name;
    int type;
};

// The top-level folders with their forms.
std::vector<StoreEntry> FoldersWithForms()
{
    std::vector<StoreEntry> entries;
    int number = 0;
    for (int top = 0; top < g_topLevelEntries; ++top) {
        const std::string folder = TimingId(++number);
        entries.push_back({folder, "0", "Entry " + std::to_string(number), 0});
        for (int child = 0; child < g_childrenEach; ++child) {
            ++number;
            entries.push_back({TimingId(number), folder, "Entry " + std::to_string(number), 1});
        }
    }
    return entries;
}

// The entries in a new store, defined as the designer defines its table.
bool FillStore(IQXVData* data, const std::string& path, const std::vector<StoreEntry>& entries)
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
    for (const StoreEntry& entry : entries) {
        RefPtr<IBDRecordData> record = RefPtr<IBDRecordData>::Adopt(data->NewRecordData(5));
        if (!record)
            return false;
        record->SetText(0, entry.id.c_str());
        record->SetText(1, entry.parent.c_str());
        record->SetText(2, entry.name.c_str());
        record->SetInt(3, entry.type);
        record->SetText(4, "");
        if (table->AddRecord(record.Get()) < 0)
            return false;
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

// The last line a child process of this program printed, run with the arguments; "" when
// it did not start.
std::string RunChild(const std::wstring& arguments)
{
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(self) + L"\" " + arguments;
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE output = nullptr;
    HANDLE childOutput = nullptr;
    if (!::CreatePipe(&output, &childOutput, &inherited, 1 << 16))
        return {};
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
    const size_t line = reported.find_last_of('\n', reported.size() > 1 ? reported.size() - 2 : 0);
    return reported.empty() ? std::string() : reported.substr(line == std::string::npos ? 0 : line + 1);
}

// The yardstick's first paint in a child process of this program; -1 when it has none. The
// child's second argument is the application's results folder, where it saves its picture.
double YardstickFirstPaint()
{
    const std::string results = TestResultsPath("");
    const std::string reported =
        RunChild(std::wstring(kYardstickOption, kYardstickOption + std::strlen(kYardstickOption)) + L" \"" +
                 std::wstring(results.begin(), results.end()) + L".\"");
    return reported.empty() ? -1 : std::atof(reported.c_str());
}

constexpr const char* kFormLoadOption = "--form-load";
// The seed of the timed form's draws, so every run and the window test's form are alike.
constexpr unsigned kMixedFormSeed = 7;
constexpr int kFormControls = 500;
// Where the designer's left pane lists the rows, in its window's client coordinates, and the
// fill of a row not chosen (as captured: red in bits 16-23).
constexpr int kLeftPaneWidth = 243;
constexpr int kBelowPaneBand = 96;
constexpr uint32_t kRowFillColour = 0xefefef;

// One load in this process: a store of a folder and a form beside it, the form's files
// holding the number of controls (none: the form has no files), the designer started on it
// and the form's row clicked once the folder shows. The watch of presents starts between the
// press and the release, which chooses the row; the run waits until the window has presented
// nothing new for two rounds of the loop. Prints the last present, the first one and their
// count; -1 for a run without a present or a row.
int RunFormLoadOnce(int controls)
{
    FormBuilderTestHost host;
    IQXVData* data = host.IsReady() ? TimingDataFactory(host) : nullptr;
    const std::string formId = TimingId(2);
    const std::vector<StoreEntry> entries = {{TimingId(1), "0", "Folder", 0}, {formId, "0", "Form", 1}};
    if (data == nullptr || !FillStore(data, Utf8Of(host.Root() + L"Data\\form_builder.qxvdb"), entries) ||
        (controls > 0 &&
         !WriteMixedForm(host, host.Root() + L"Data\\" + std::wstring(formId.begin(), formId.end()), controls,
                         kMixedFormSeed))) {
        std::printf("-1 -1 0\n");
        return 1;
    }
    std::vector<double> presents;
    host.RunDesigner([&](HWND window) {
        // Away from the rows: a row under the pointer shows the hover fill.
        MoveClientPoint(window, 700, 700);
        int width = 0;
        int height = 0;
        const std::vector<uint32_t> folder =
            CaptureDesigner(window, "form_builder_timing_folder", &width, &height);
        int x = 0;
        int y = 0;
        if (!FindColourPoint(folder, width, 0, kBelowPaneBand, kLeftPaneWidth, height, kRowFillColour, &x,
                             &y))
            return;
        ClickClientPoint(window, x + 4, y + 4, [] { FormBuilderTestHost::WatchPresents(); });
        size_t seen = 0;
        for (int round = 0, still = 0; round < 400 && still < 2; ++round) {
            DWORD_PTR answer = 0;
            ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, 60000, &answer);
            ::Sleep(250);
            const size_t count = FormBuilderTestHost::GetPresentMilliseconds().size();
            still = count == seen ? still + 1 : 0;
            seen = count;
        }
        presents = FormBuilderTestHost::GetPresentMilliseconds();
        CaptureDesigner(window, controls > 0 ? "form_builder_timing_form" : "form_builder_timing_empty_form",
                        &width, &height);
    });
    if (presents.empty())
        std::printf("-1 -1 0\n");
    else
        std::printf("%.3f %.3f %zu\n", presents.back(), presents.front(), presents.size());
    return 0;
}

struct FormLoad
{
    double last = -1;
    double first = -1;
    int presents = 0;
};

FormLoad FormLoadInChild(int controls)
{
    const std::string option = kFormLoadOption;
    const std::string reported =
        RunChild(std::wstring(option.begin(), option.end()) + L" " + std::to_wstring(controls));
    FormLoad load;
    if (std::sscanf(reported.c_str(), "%lf %lf %d", &load.last, &load.first, &load.presents) != 3)
        return FormLoad{};
    return load;
}

// The toolkit alone reading the form's body file into a box's seat, emptied first as the
// designer's load does; the designer's control tree and surface follow on top of this.
double ReadFormBody(FormBuilderTestHost& host, const std::wstring& path)
{
    IQXVGui* gui = host.Gui();
    RefPtr<IQuiControl> holder = RefPtr<IQuiControl>::Adopt(gui->CreateBox("", 1));
    RefPtr<IQuiControl> previous = RefPtr<IQuiControl>::Adopt(gui->CreateBox("", 1));
    IGPWidgetSeat* seat = holder && previous ? holder->AddChild(previous.Get(), false) : nullptr;
    if (seat == nullptr)
        return -1;
    LARGE_INTEGER start{};
    LARGE_INTEGER end{};
    ::QueryPerformanceCounter(&start);
    gui->SetSeatControl(seat, nullptr);
    RefPtr<ICOFile> file = RefPtr<ICOFile>::Adopt(
        host.Platform()->GetFileSystem()->OpenFile(Utf8Of(path).c_str(), "rb", COFileLife::Kept));
    RefPtr<IQXVObject> root;
    if (file && file->IsOpen()) {
        root = RefPtr<IQXVObject>::Adopt(gui->LoadGuiObject(file.Get(), seat));
        file->Close(nullptr, COCloseAction::Keep);
    }
    ::QueryPerformanceCounter(&end);
    return root ? Milliseconds(start, end) : -1;
}

// The form of 500 controls chosen in the designer, against an empty form chosen the same way:
// each run a process of its own. Then the toolkit reading the same body file alone.
void ReportFormLoads()
{
    std::vector<double> lasts;
    std::vector<double> firsts;
    std::vector<double> counts;
    std::vector<double> empties;
    for (int run = 0; run < g_runs; ++run) {
        const FormLoad load = FormLoadInChild(kFormControls);
        if (load.last >= 0) {
            lasts.push_back(load.last);
            firsts.push_back(load.first);
            counts.push_back(load.presents);
        }
        const FormLoad empty = FormLoadInChild(0);
        if (empty.last >= 0)
            empties.push_back(empty.last);
    }
    if (lasts.empty() || empties.empty()) {
        std::printf("form load: none (form of %d controls %zu runs, empty form %zu runs presented)\n",
                    kFormControls, lasts.size(), empties.size());
        return;
    }
    std::printf("medians of %zu and %zu runs: form of %d controls chosen to its last present %.1f ms (first "
                "present %.1f ms, %.0f presents), empty form %.1f ms\n",
                lasts.size(), empties.size(), kFormControls, Median(lasts), Median(firsts), Median(counts),
                Median(empties));
    FormBuilderTestHost host;
    const std::wstring path = host.Root() + L"Data\\read";
    std::vector<double> reads;
    const bool written = host.IsReady() && WriteMixedForm(host, path, kFormControls, kMixedFormSeed);
    for (int run = 0; written && run < g_runs; ++run) {
        const double read = ReadFormBody(host, path + L".body");
        if (read >= 0)
            reads.push_back(read);
    }
    if (!reads.empty())
        std::printf("median of %zu runs: the toolkit reading the same body file into a seat %.1f ms\n",
                    reads.size(), Median(reads));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == kYardstickOption)
        return RunYardstickOnce();
    if (argc > 2 && std::string(argv[1]) == kFormLoadOption)
        return RunFormLoadOnce(std::atoi(argv[2]));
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
    ReportFormLoads();
    FormBuilderTestHost host;
    IQXVData* data = host.IsReady() ? TimingDataFactory(host) : nullptr;
    const std::string path = Utf8Of(host.Root() + L"Data\\form_builder.qxvdb");
    if (data == nullptr || !FillStore(data, path, FoldersWithForms())) {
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
