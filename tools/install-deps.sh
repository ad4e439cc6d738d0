# Sourced by tools/test, tools/run, tools/bench and tools/fuzz: installs the Debian packages the
# build needs when any is missing (one apt-get update per call; root or sudo).

# What every configuration needs: the native build with its sanitizers and tests, the
# i686 cross-compiler, since the 32-bit DLLs are built on every machine, lld, which links
# them and every program many times faster than the GNU linker, what the layout
# rules check with (tools/check-layout: Python, and the clang-format version whose output
# the tree is kept in), clang with its libFuzzer runtime for the fuzz targets, and the
# fonts the text tests measure with under Wine (its own "Tahoma" and the Liberation
# faces), so that every machine measures the same. The native build also compiles the
# benchmarks: Google Benchmark, and their yardsticks flex, bison and libexpat. The codec tests
# compare with zlib in process and with the streams of pigz and zopfli.
base_packages=(cmake ninja-build ccache g++ binutils lld g++-mingw-w64-i686-posix googletest xvfb xauth
    python3 clang-format-14 clang libclang-rt-14-dev fonts-wine fonts-liberation
    libbenchmark-dev flex bison libexpat1-dev zlib1g-dev pigz zopfli)
# The image readers' tests compare with libpng and with ImageMagick's and netpbm's decodings
# of files those tools and the icon theme hold; libpng and stb_image are the benchmarks'
# yardsticks. The TIFF reader's tests compare with libtiff's tiff2rgba, and its benchmark
# with libtiff in process.
base_packages+=(libpng-dev libstb-dev imagemagick netpbm adwaita-icon-theme libtiff-tools libtiff-dev)
# The JPEG reader's tests compare with the reference JPEG tools' files and decodings;
# libjpeg-turbo in process is its benchmark's yardstick.
base_packages+=(libjpeg-turbo-progs libjpeg62-turbo-dev)
# The GIF reader's tests decode with giflib in process and with its tools.
base_packages+=(giflib-tools libgif-dev)
# The RTF reader's tests compare with unrtf's text of files enscript writes.
base_packages+=(unrtf enscript)
# The audio readers' tests: sox writes the WAVE files and the tones, lame the MP3 files,
# libmpg123 decodes them in process, python3's wave module and mutagen read the samples and
# write the ID3v2 tags; libsndfile is the WAVE benchmark's yardstick, which the native
# configuration compiles.
base_packages+=(sox lame libmpg123-dev python3-mutagen libsndfile1-dev pkg-config)
# The file database's tests replay their operations against SQLite, its benchmark's yardstick.
base_packages+=(libsqlite3-dev)
# The word-boundary line breaker's benchmark breaks against libunibreak's opportunities.
base_packages+=(libunibreak-dev)
# The software drawing surface's benchmark times it against pixman's and cairo's image surfaces.
base_packages+=(libpixman-1-dev libcairo2-dev)
# The texter layout engines' benchmark lays the same text out with Pango through FreeType.
base_packages+=(libpango1.0-dev)
# The workflow layout's benchmark lays the same graph out with the graph library (libgvc).
base_packages+=(libgraphviz-dev)
# The JavaScript front end's tests run the same seeded programs under node.
base_packages+=(nodejs)
# The Go front end's tests run the same seeded programs compiled by gccgo.
base_packages+=(gccgo)
# The serializer tests compare with xmllint and python3's csv, configparser and expat modules;
# libxml2 is the XML writing benchmark's yardstick.
base_packages+=(libxml2-utils libxml2-dev)
# The PostScript front end's tests run the same seeded programs under ghostscript.
base_packages+=(ghostscript)
# The Windows test path: 32-bit Wine, or the 64-bit build under 64-bit Wine, each with
# the ALSA library of its word size for the tests' audio device (tools/wine.sh).
# The Mesa GL drivers of the same word size give Wine's OpenGL a renderer on the virtual
# display, for the OpenGL back end's tests.
win32_packages=(wine wine32:i386 libasound2:i386 libasound2-data libgl1-mesa-dri:i386 libglx-mesa0:i386 libgl1:i386)
win64_packages=(wine wine64 g++-mingw-w64-x86-64-posix libasound2 libasound2-data libgl1-mesa-dri libglx-mesa0)

# One dpkg-query for all of them: a query per package takes seconds over this list, on every
# start of tools/run. A name without an architecture means the native one (or "all").
missing_packages() {
    local native line p
    local -A installed=()
    native=$(dpkg --print-architecture)
    while read -r line; do
        installed[$line]=1
    done < <(dpkg-query -W -f='${Package}:${Architecture} ${db:Status-Abbrev}\n' "$@" 2>/dev/null |
        awk '$2 ~ /^ii/ { print $1 }')
    for p in "$@"; do
        case $p in
            *:*) [ -n "${installed[$p]:-}" ] ;;
            *) [ -n "${installed[$p:$native]:-}" ] || [ -n "${installed[$p:all]:-}" ] ;;
        esac || echo "$p"
    done
}

# install_packages <package...>: installs those not yet installed.
install_packages() {
    local missing
    mapfile -t missing < <(missing_packages "$@")
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    if printf '%s\n' "${missing[@]}" | grep -q ':i386$'; then
        dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386
    fi
    $sudo apt-get update -qq &&
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Whether this machine's kernel starts 32-bit programs: some refuse them outright
# ("Exec format error"), and then neither 32-bit Wine nor its install scripts run. The
# probe is a tiny static i386 program made with binutils alone, so it needs no 32-bit
# C library.
runs_32bit_programs() {
    local dir status
    dir=$(mktemp -d) || return 1
    printf '.globl _start\n_start:\n movl $1, %%eax\n xorl %%ebx, %%ebx\n int $0x80\n' >"$dir/probe.S"
    as --32 "$dir/probe.S" -o "$dir/probe.o" 2>/dev/null &&
        ld -m elf_i386 "$dir/probe.o" -o "$dir/probe" 2>/dev/null &&
        "$dir/probe" 2>/dev/null
    status=$?
    rm -rf "$dir"
    return $status
}

# Sets $windows_tests to the Windows configuration this machine tests: win32 where it
# runs 32-bit programs, else win64. QXV_WINDOWS_TESTS=win32|win64 forces the choice.
choose_windows_tests() {
    case "${QXV_WINDOWS_TESTS:-}" in
        win32 | win64) windows_tests=$QXV_WINDOWS_TESTS ;;
        "") if runs_32bit_programs; then windows_tests=win32; else windows_tests=win64; fi ;;
        *) echo "QXV_WINDOWS_TESTS must be win32 or win64, not '$QXV_WINDOWS_TESTS'"; return 1 ;;
    esac
}

# Installs what the build and the chosen Windows tests need; sets $windows_tests.
install_missing() {
    install_packages "${base_packages[@]}" || return 1
    choose_windows_tests || return 1
    if [ "$windows_tests" = win32 ]; then
        install_packages "${win32_packages[@]}"
    else
        install_packages "${win64_packages[@]}"
    fi
}
