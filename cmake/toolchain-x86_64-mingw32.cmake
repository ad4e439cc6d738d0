# Cross-compiles for 64-bit Windows. The system ships 32-bit DLLs; this build runs the
# Windows tests on machines whose kernel cannot start 32-bit programs (and so cannot run
# 32-bit Wine).
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QXV_MINGW_PREFIX x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
