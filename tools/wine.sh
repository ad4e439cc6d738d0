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
    export WINEDLLOVERRIDES="mscoree=;mshtml=;winedbg.exe=d"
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

# The tests' audio device, for machines without sound hardware: ALSA's file plugin over
# its null device, so that Wine's audio driver finds a default output, playback runs,
# and every sample played lands in a file the tests read back.
#   use_test_audio_device <folder>
# writes <folder>/asound.conf, points ALSA at it and exports QXV_AUDIO_CAPTURE, the
# capture file's path as Windows programs see it (each opening of the device empties it).
use_test_audio_device() {
    local folder=$1 written
    mkdir -p "$folder" && written=$(mktemp "$folder/asound.conf.XXXXXX") || return 1
    cat >"$written" <<EOF
pcm.!default {
    type file
    slave.pcm "null"
    file "$folder/capture.raw"
    format "raw"
}
EOF
    # Test programs start side by side: each sees the whole file or the one before.
    mv -f "$written" "$folder/asound.conf" || return 1
    export ALSA_CONFIG_PATH="/usr/share/alsa/alsa.conf:$folder/asound.conf"
    export QXV_AUDIO_CAPTURE="Z:${folder//\//\\}\\capture.raw"
}
