# Sourced by wine-run, wine-prefix and wine-display: Wine's environment for one
# build tree's state folder, and the step that gets its prefix and server
# ready. The folder (<build>/wine) holds:
#   prefix/    the scratch WINEPREFIX, made once by wine_ready
#   template/  a copy of the prefix as wine_ready made it, before any program
#              ran in it: what wine-isolated gives each test of its own
#   home/      HOME and the XDG folders of everything Wine starts, so that
#              neither Wine's set-up nor its menu builder writes into the
#              user's own
#   tmp/       TMPDIR, where Wine's server keeps its socket folder (wine-*)
#   display    the X display of the wine_display fixture (":N"), while it runs
#   wine.log   what Wine's server, its services and wineboot print
#   lock       serialises wine_ready between tests that start at once
#
#   wine_env build/windows/wine && wine_ready && exec wine prog.exe

# wine_env STATE_DIR: exports WINEPREFIX, WINEDEBUG, WINEDLLOVERRIDES, HOME,
# the XDG folders, TMPDIR and, when the display fixture's file exists, DISPLAY
# (otherwise none: Wine never opens its windows on the caller's desktop).
wine_env() {
    mkdir -p "$1"
    # Wine takes an absolute WINEPREFIX only.
    wine_state=$(realpath "$1")
    export WINEPREFIX="$wine_state/prefix"
    local home=$wine_state/home
    # The X display's key stays where it was, for a display that needs one.
    if [[ -z ${XAUTHORITY:-} && -n ${HOME:-} && -f $HOME/.Xauthority ]]; then
        export XAUTHORITY=$HOME/.Xauthority
    fi
    mkdir -p "$home/runtime"
    chmod 700 "$home/runtime"
    export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data
    export XDG_CACHE_HOME=$home/cache XDG_RUNTIME_DIR=$home/runtime
    mkdir -p "$wine_state/tmp"
    export TMPDIR=$wine_state/tmp
    # Only 64-bit Wine is installed: anything short of -all makes Debian's
    # launcher print its wine32 hint on every start.
    export WINEDEBUG=-all
    # No Mono or Gecko: without these overrides wineboot offers to download them.
    # No menu builder either: it would copy every shortcut and file type
    # into the desktop's menus.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    if [[ -s "$wine_state/display" ]]; then
        DISPLAY=$(<"$wine_state/display")
        export DISPLAY
    else
        unset DISPLAY
    fi
    unset WAYLAND_DISPLAY
}

# Where Debian's fonts-wine puts Wine's own fonts.
wine_fonts=/usr/share/wine/fonts

# How long an idle server stays up: longer than any gap between two tests of
# one run, so that a run starts it only once.
wine_server_persistence=60

# wine_ready: makes the prefix if it is not complete yet, and starts a server
# for it unless one runs. The server, and the services that the first program
# of a fresh server starts, keep the standard streams they were started with;
# started from a test they would hold ctest's pipes, and ctest would wait for
# them to close, long after the test ended. So both start here with their
# streams on wine.log, and the lock (fd 9) is closed for them, or they would
# hold it too.
wine_ready() {
    local log="$wine_state/wine.log"
    exec 9>"$wine_state/lock"
    flock 9
    if [[ ! -e "$WINEPREFIX/.vortela-ready" ]]; then
        # A prefix without the mark was cut short; begin it anew.
        rm -rf "$WINEPREFIX" "$wine_state/template"
        # Decorated=N: Wine draws every window's caption bar and frame itself,
        # as Windows does. Otherwise it leaves them to a window manager, which
        # the tests' Xvfb has none of: the X window would hold only the client
        # area, and a screenshot would show no caption.
        # Managed=N: Wine places, shows, hides and activates its windows itself,
        # as Windows does, instead of asking a window manager and waiting, for
        # two seconds each time a window is hidden, for an answer that never
        # comes.
        if ! { wineboot --init &&
            wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f &&
            wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f &&
            wineserver -w; } </dev/null >>"$log" 2>&1 9>&-; then
            echo "wine-run: could not make the Wine prefix $WINEPREFIX; see $log" >&2
            exec 9>&-
            return 1
        fi
        _wine_fonts || { exec 9>&-; return 1; }
        # The server has ended (wineserver -w): everything is on disk, and
        # no program has run in the prefix yet.
        wine_copy_prefix "$WINEPREFIX" "$wine_state/template.new"
        touch "$wine_state/template.new/.vortela-ready"
        mv "$wine_state/template.new" "$wine_state/template"
        touch "$WINEPREFIX/.vortela-ready"
    fi
    _wine_fonts || { exec 9>&-; return 1; }
    # Exits non-zero, at once, when a server for the prefix runs already.
    if wineserver -p"$wine_server_persistence" </dev/null >>"$log" 2>&1 9>&-; then
        wineboot </dev/null >>"$log" 2>&1 9>&-
    fi
    exec 9>&-
}

# wine_copy_prefix FROM TO: a copy of the prefix FROM. Its system32 holds
# Wine's own programs and libraries, nine tenths of it (some 600 MB), which no
# program writes: its files are linked, not copied, so that copies side by
# side do not fill the disk. The rest, the registry among it, which Wine
# rewrites in place, is copied.
wine_system32=drive_c/windows/system32
wine_copy_prefix() {
    mkdir -p "$2"
    tar -C "$1" --exclude="./$wine_system32" -cf - . | tar -C "$2" -xf - &&
        cp -al "$1/$wine_system32" "$2/$wine_system32"
}

# Wine's own fonts (fonts-wine): the raster MS Sans Serif that the window is
# designed in, and the Marlett of the title bar's buttons. Debian's Wine does
# not look in the folder they are installed in, but it does in the prefix's
# font folder, as Windows does.
_wine_fonts() {
    local fonts="$WINEPREFIX/drive_c/windows/Fonts"
    [[ ! -e "$fonts/sserife.fon" ]] || return 0
    if [[ ! -e "$wine_fonts/sserife.fon" ]]; then
        echo "wine-run: Wine's fonts are missing from $wine_fonts (scripts/install-deps installs fonts-wine)" >&2
        return 1
    fi
    ln -sf "$wine_fonts"/* "$fonts/"
}
