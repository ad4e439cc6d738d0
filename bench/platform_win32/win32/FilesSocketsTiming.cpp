// Times 64 MB written and read through an ICOFile in 64 KB blocks against _wfopen, fwrite
// and fread on the same path, and 64 MB sent over a loopback TCP pair through IQnaSurface
// against a bare send and recv loop on sockets with the same buffer sizes. A Windows
// program (Google Benchmark is built natively only): tools/bench runs it under Wine. Each
// case runs several times; the fastest run is reported.

#include <windows.h>
#include <winsock2.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "CO/ICOFile.h"
#include "QNA/IQnaNoder.h"
#include "QNA/IQnaSurface.h"
#include "common/object/RefPtr.h"
#include "platform_win32/files/QFSPath.h"
#include "platform_win32/win32/files/CQXVFileSystem.h"
#include "platform_win32/win32/net/CQXVNetNoder.h"
#include "platform_win32/win32/net/CQXVNetSystem.h"
#include "platform_win32/win32/support/LoopbackPort.h"

namespace {

// 64 MB divides exactly into 1024 blocks of 64 KB, so the loops that step by kBlock end at kTotal
// and never index past the vectors. Keep kTotal a multiple of kBlock if either is changed.
constexpr size_t kTotal = size_t{64} << 20;
constexpr size_t kBlock = size_t{64} << 10;
constexpr int kFileRuns = 5;
constexpr int kSocketRuns = 3;
// BareSocket asks for this size in both directions. It has to follow the size the surfaces use, or
// the two socket cases would differ in buffering and not only in the code on top.
constexpr int kSocketBuffer = kQnaReceiveBlock + 1; // as the surfaces set them

// Milliseconds from the performance counter, useful only as a difference between two calls. The
// product is taken in double, which keeps fractions: 25,000 ticks at 10,000,000 per second give
// 2.5 ms.
double Now()
{
    LARGE_INTEGER frequency;
    LARGE_INTEGER now;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// The fastest of several runs of each, in milliseconds; the two take turns, and prepare
// (when given) runs untimed before each.
std::pair<double, double> Milliseconds(int runs, const std::function<void()>& ours,
                                       const std::function<void()>& yardstick,
                                       const std::function<void()>& prepare = nullptr)
{
    // Larger than any real time, so the first run replaces it; with runs at zero it would be
    // returned unchanged.
    double bestOurs = 1e300;
    double bestYardstick = 1e300;
    auto time = [&](const std::function<void()>& work, double& best) {
        // Preparation ends before the clock is first read, so its cost stays out of the result.
        if (prepare)
            prepare();
        double start = Now();
        work();
        best = std::min(best, Now() - start);
    };
    // Alternating the two lets a slow spell of the machine fall on both, where running one after
    // the other could burden just one.
    for (int run = 0; run < runs; ++run) {
        time(ours, bestOurs);
        time(yardstick, bestYardstick);
    }
    return {bestOurs, bestYardstick};
}

// The ratio is ours over the yardstick, so above 1 means slower: 60 ms against 50 ms prints 1.20.
void Report(const char* what, double ours, double direct, const char* yardstick)
{
    std::printf("%-40s %9.1f ms   %-30s %9.1f ms   ratio %.2f\n", what, ours, yardstick, direct,
                ours / direct);
}

// Irregular bytes: the content does not matter to the paths, but no layer can shortcut it.
std::vector<uint8_t> MakeBytes()
{
    std::vector<uint8_t> bytes(kTotal);
    // The fixed seed gives the same bytes on each start, which keeps separate runs of the program
    // comparable.
    std::mt19937 random(5);
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(random());
    return bytes;
}

std::string TempPath(const char* name)
{
    // The path GetTempPathW writes ends in a backslash, so the name is appended directly. The cast
    // below relies on wchar_t being 16 bits wide, as it is on Windows.
    wchar_t folder[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH, folder);
    return ToUtf8(reinterpret_cast<const char16_t*>(folder)) + name;
}

void TimeFiles(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& readBack)
{
    CQXVFileSystem files;
    std::string path = TempPath("qxv_timing.bin");
    // The file system takes the UTF-8 path and _wfopen a wide one; both are derived from the same
    // string so that they name the same file.
    std::u16string units = ToUtf16(path.c_str());
    std::wstring wide(units.begin(), units.end());

    auto [oursWrite, stdioWrite] = Milliseconds(
        kFileRuns,
        [&] {
            auto file = RefPtr<ICOFile>::Adopt(files.OpenFile(path.c_str(), "wb", COFileLife::Kept));
            for (size_t at = 0; at < kTotal; at += kBlock)
                file->Write(bytes.data() + at, 1, kBlock);
            // Closing is part of the timed work, as fclose is in the yardstick, which has to flush
            // what stdio still buffers.
            file->Close(nullptr, COCloseAction::Keep);
        },
        [&] {
            FILE* file = ::_wfopen(wide.c_str(), L"wb");
            for (size_t at = 0; at < kTotal; at += kBlock)
                std::fwrite(bytes.data() + at, 1, kBlock, file);
            std::fclose(file);
        },
        // Each write makes a new file: replacing one just written waits for its write-back.
        [&] { ::DeleteFileW(wide.c_str()); });
    // No preparation is passed here: both readers need the file left by the last write run, and it
    // is deleted only after they finish.
    auto [oursRead, stdioRead] = Milliseconds(
        kFileRuns,
        [&] {
            auto file = RefPtr<ICOFile>::Adopt(files.OpenFile(path.c_str(), "rb", COFileLife::Kept));
            for (size_t at = 0; at < kTotal; at += kBlock)
                file->Read(readBack.data() + at, 1, kBlock);
        },
        [&] {
            FILE* file = ::_wfopen(wide.c_str(), L"rb");
            for (size_t at = 0; at < kTotal; at += kBlock)
                std::fread(readBack.data() + at, 1, kBlock, file);
            std::fclose(file);
        });
    files.DeleteFile(path.c_str());
    Report("write 64 MB, ICOFile in 64 KB blocks", oursWrite, stdioWrite, "_wfopen + fwrite");
    Report("read 64 MB, ICOFile in 64 KB blocks", oursRead, stdioRead, "_wfopen + fread");
    if (readBack != bytes)
        std::printf("the bytes read back differ from those written\n");
}

// 64 MB through a listener, a client and the accepted peer of one surface.
size_t SendThroughSurfaces(CQXVNetSystem& net, const std::vector<uint8_t>& bytes)
{
    IQnaSurface* surface = net.CreateSurface(QnaTransport::Tcp);
    // The listener and the client must share this port, so it is picked once before either is set
    // up.
    uint16_t port = FreeLoopbackPort(SOCK_STREAM);
    auto listener = RefPtr<IQnaNoder>::Adopt(net.CreateNoder(QnaTransport::Tcp));
    listener->SetPort(port);
    auto client = RefPtr<IQnaNoder>::Adopt(net.CreateNoder(QnaTransport::Tcp));
    client->SetAddress("127.0.0.1");
    client->SetPort(port);
    size_t received = 0;
    // The listener has to be open before the client connects. Any Connect result other than 2
    // skips the transfer and leaves received at zero, which TimeSockets then prints.
    if (surface->Open(listener.Get()) && surface->Connect(client.Get(), "", 0) == 2) {
        IQnaNoder* peer = surface->Accept(listener.Get());
        std::thread sender([&] {
            for (size_t at = 0; at < kTotal; at += kBlock)
                surface->Send(client.Get(), bytes.data() + at, static_cast<int>(kBlock));
        });
        // The loop counts bytes and not blocks, because a TCP stream does not keep the boundaries
        // of the sends.
        while (peer != nullptr && received < kTotal) {
            uint8_t* block = nullptr;
            int length = 0;
            if (!surface->Receive(peer, &block, &length, nullptr) || length <= 0)
                break;
            received += static_cast<size_t>(length);
            // Each block Receive hands out is given back before the next call, so the cost of
            // handing over buffers is part of the measured time.
            surface->FreeBuffer(block);
        }
        // The thread uses the surface, client and bytes by reference, so it must end before the
        // client is closed and the surface released.
        sender.join();
        surface->Close(client.Get(), QnaLeave::Silent);
    }
    // Outside the condition, so the surface is also released when opening or connecting failed.
    net.ReleaseSurface(surface);
    return received;
}

SOCKET BareSocket()
{
    SOCKET socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    // Set before listen and connect; the socket accept returns takes over the listener's settings,
    // so the receiving end has these sizes too.
    int size = kSocketBuffer;
    ::setsockopt(socket, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&size), sizeof size);
    ::setsockopt(socket, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&size), sizeof size);
    return socket;
}

// 64 MB through bare sockets: send in 64 KB blocks, recv into one 8 KB buffer.
size_t SendThroughSockets(const std::vector<uint8_t>& bytes)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(FreeLoopbackPort(SOCK_STREAM));
    SOCKET listener = BareSocket();
    SOCKET client = BareSocket();
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener, SOMAXCONN);
    ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // The system completes the handshake for a listening socket by itself, so connect can return
    // before accept is called and one thread can do both.
    SOCKET peer = ::accept(listener, nullptr, nullptr);
    // Sending needs its own thread: the socket buffers hold far less than 64 MB, so a blocking
    // send would wait forever with nobody receiving.
    std::thread sender([&] {
        for (size_t at = 0; at < kTotal;) {
            int sent =
                ::send(client, reinterpret_cast<const char*>(bytes.data() + at), static_cast<int>(kBlock), 0);
            if (sent <= 0)
                break;
            at += static_cast<size_t>(sent);
        }
    });
    std::vector<char> buffer(kQnaReceiveBlock);
    size_t received = 0;
    while (received < kTotal) {
        int length = ::recv(peer, buffer.data(), kQnaReceiveBlock, 0);
        // Zero means the other end closed the connection and a negative value an error; both leave
        // a short total for the caller to see.
        if (length <= 0)
            break;
        received += static_cast<size_t>(length);
    }
    sender.join();
    ::closesocket(peer);
    ::closesocket(client);
    ::closesocket(listener);
    return received;
}

void TimeSockets(const std::vector<uint8_t>& bytes)
{
    // Made once outside the timed work, so building it is not counted and all surface runs share
    // it.
    CQXVNetSystem net;
    size_t oursReceived = 0;
    size_t bareReceived = 0;
    auto [ours, bare] = Milliseconds(
        kSocketRuns, [&] { oursReceived = SendThroughSurfaces(net, bytes); },
        [&] { bareReceived = SendThroughSockets(bytes); });
    Report("64 MB over loopback TCP, IQnaSurface", ours, bare, "send + recv, same buffers");
    // Each run overwrites its total, so this looks at the last run of each case. A short total
    // means that run timed less than the full 64 MB.
    if (oursReceived != kTotal || bareReceived != kTotal)
        std::printf("received %zu and %zu of %zu bytes\n", oursReceived, bareReceived, kTotal);
}

} // namespace

int main()
{
    std::vector<uint8_t> bytes = MakeBytes();
    // The vector is filled with zeros here, so its memory has already been touched and the first
    // read run does not pay for that.
    std::vector<uint8_t> readBack(kTotal);
    TimeFiles(bytes, readBack);
    TimeSockets(bytes);
    return 0;
}
