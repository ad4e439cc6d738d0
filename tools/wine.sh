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
    export WINEDLLOVERRIDES="mscoree=;mshtml=;winedbg.exe=d;winemenubuilder.exe=d"
    wine=wine
    if [ "$WINEARCH" = win64 ]; then
        for wine in /usr/lib/wine/wine64 wine64 wine; do
            command -v "$wine" >/dev/null 2>&1 && break
        done
        export WINELOADER=$(command -v "$wine")
    fi
}

# The Windows core faces are not installed under Wine, whose font mapper then gives one
# proportional face for all of them: serif and monospace text would look like the default
# face. Every prefix maps them to the metric-compatible Liberation faces that the build's
# packages install (tools/install-deps.sh), through the font substitutes, name=face.
wine_font_key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
wine_font_substitutes=("Arial=Liberation Sans" "Helvetica=Liberation Sans"
    "Times New Roman=Liberation Serif" "Courier New=Liberation Mono")

# Whether the prefix's saved registry holds every substitute.
saved_font_substitutes() {
    local reg=$WINEPREFIX/system.reg section pair
    [ -f "$reg" ] || return 1
    section=$(sed -n '/^\[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion\\\\FontSubstitutes\]/,/^$/p' "$reg")
    for pair in "${wine_font_substitutes[@]}"; do
        grep -Fqx "\"${pair%%=*}\"=\"${pair#*=}\"" <<<"$section" || return 1
    done
}

# Whether the running registry holds every substitute: a server that stays up
# (wineserver -p) saves what was added while it runs only later.
live_font_substitutes() {
    local listed pair
    listed=$("$wine" reg query "$wine_font_key" 2>/dev/null | tr -d '\r') || return 1
    for pair in "${wine_font_substitutes[@]}"; do
        grep -Fqx "    ${pair%%=*}    REG_SZ    ${pair#*=}" <<<"$listed" || return 1
    done
}

add_font_substitutes() {
    local pair
    for pair in "${wine_font_substitutes[@]}"; do
        "$wine" reg add "$wine_font_key" /v "${pair%%=*}" /d "${pair#*=}" /f >/dev/null 2>&1 || return 1
    done
}

# A new prefix links the user's Desktop, Documents and the like to $HOME: test programs would
# write into the home folder and see each other's files across prefixes and runs. Each
# becomes an empty folder of the prefix's own.
linked_user_folders() {
    local link
    for link in "$WINEPREFIX"/drive_c/users/*/*; do
        [ -L "$link" ] && return 0
    done
    return 1
}
own_user_folders() {
    local link
    for link in "$WINEPREFIX"/drive_c/users/*/*; do
        if [ -L "$link" ]; then
            rm -f "$link" && mkdir -p "$link" || return 1
        fi
    done
}

# Creates the prefix on first use and gives it the font substitutes and folders of its own,
# a prefix made before they existed too. Several tests may start at once: the first to take the lock does the
# work, the others then find it done. The server writes the registry files when it exits,
# so that is waited for; a server kept up by someone else is waited for a few seconds only
# (what was added is live in it all the same, and saved when it exits).
make_wine_prefix() {
    saved_font_substitutes && ! linked_user_folders && return 0
    mkdir -p "$(dirname "$WINEPREFIX")" || return 1
    (
        flock 9 || exit 1
        own_user_folders || exit 1
        saved_font_substitutes && exit 0
        if [ ! -f "$WINEPREFIX/system.reg" ]; then
            "$wine" wineboot -i >/dev/null 2>&1 && add_font_substitutes && wineserver -w && own_user_folders
            exit
        fi
        live_font_substitutes && exit 0
        add_font_substitutes || exit 1
        timeout 10 wineserver -w
        exit 0
    ) 9>"$WINEPREFIX.lock"
}

# copy_prefix <to>: a copy of $WINEPREFIX for a program of its own (tools/wine-run). The
# system folder's DLLs, nearly all of its 600 MB, are only ever read: they are hard links.
# Its windows are left unmanaged: Xvfb has no window manager, and Wine otherwise waits 2 s
# for one at every window it hides or closes.
copy_prefix() {
    local to=$1
    tar -C "$WINEPREFIX" --exclude=./drive_c/windows/system32 -cf - . | tar -C "$to" -xf - || return 1
    cp -al "$WINEPREFIX/drive_c/windows/system32" "$to/drive_c/windows/" || return 1
    printf '\n[Software\\\\Wine\\\\X11 Driver] %s\n"Managed"="N"\n' "$(date +%s)" >>"$to/user.reg"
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
