# Sourced by tools/test, tools/run and tools/wine-run: the Wine environment of one
# Windows configuration.
#   use_wine <win32|win64> <prefix folder>
# exports WINEPREFIX, WINEARCH and WINELOADER and sets $wine to the loader to start
# programs with. A 64-bit prefix is always started by the 64-bit loader, so the choice
# does not depend on whether 32-bit Wine is installed beside it.
use_wine() {
    export WINEARCH=$1
    export WINEPREFIX=$2
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree=;mshtml="
    wine=wine
    if [ "$WINEARCH" = win64 ]; then
        for wine in /usr/lib/wine/wine64 wine64 wine; do
            command -v "$wine" >/dev/null 2>&1 && break
        done
        export WINELOADER=$(command -v "$wine")
    fi
}

# Creates the prefix on first use; several tests may start at once, only one creates it.
# The server writes the registry files when it exits, so creation waits for that.
make_wine_prefix() {
    [ -f "$WINEPREFIX/system.reg" ] && return 0
    mkdir -p "$(dirname "$WINEPREFIX")"
    flock "$WINEPREFIX.lock" sh -c \
        '[ -f "$WINEPREFIX/system.reg" ] || { "$0" wineboot -i >/dev/null 2>&1 && wineserver -w; }' "$wine"
}
