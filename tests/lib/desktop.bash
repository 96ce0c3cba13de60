# A private desktop for the tests and scripts written in bash: a scratch
# home, an X server on a display of its own (Xvfb, which picks a free one
# with -displayfd) with the window manager openbox, or the headless Wayland
# compositor weston; the program started, its window waited for, closed
# through the window manager, its exit code read, and everything ended by
# PID. (tests/lib/desktop.py is the same for the Python tests, with a D-Bus
# session, the accessibility bus and GNOME's mutter besides.)
#
#   source tests/lib/desktop.bash
#   desktop_scratch vortela-run          # $desktop_work, HOME and XDG_* in it
#   trap desktop_cleanup EXIT            # ends what was started, removes it
#   desktop_x11                          # Xvfb and openbox; exports DISPLAY
#   desktop_spawn vortela build/ui/vortela   # output in $desktop_work/vortela.log
#   window=$(desktop_window_of "$desktop_pid" 30) || desktop_die "no window"
#   desktop_close "$window"
#   desktop_wait_exit "$desktop_pid" 30 || desktop_die "still running"
#   ((desktop_status == 0)) || desktop_die "exit code $desktop_status"
#
# Every wait has a bound, a guard against hanging: nothing here depends on
# how fast anything happens. Only processes started here are ended, each by
# its PID.

desktop_pids=()
desktop_work=
desktop_display=
desktop_pid=
desktop_status=
desktop_xvfb_pid=

# desktop_wait_for TENTHS COMMAND...: runs COMMAND every tenth of a second
# until it succeeds, at most TENTHS times.
desktop_wait_for() {
    local tries=$1
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# _desktop_stat PID: the process's state and parent, "STATE PPID", from
# /proc (after its name, which may hold blanks and parentheses).
_desktop_stat() {
    local stat
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
    stat=${stat##*) }
    echo "${stat%% "${stat#* * }"}"
}

# desktop_running PID: the process runs (an ended one that no one has
# reaped yet counts as ended).
desktop_running() {
    local state
    kill -0 "$1" 2>/dev/null || return 1
    state=$(_desktop_stat "$1") || return 1
    [[ ${state%% *} != Z ]]
}

_desktop_none_running() {
    local pid
    for pid in "$@"; do
        desktop_running "$pid" && return 1
    done
    return 0
}

# desktop_end PID...: TERM, then KILL for whatever still runs five seconds
# later; reaps those that are this shell's children.
desktop_end() {
    local pid
    (($#)) || return 0
    for pid in "$@"; do
        kill -TERM "$pid" 2>/dev/null || true
    done
    if ! desktop_wait_for 50 _desktop_none_running "$@"; then
        for pid in "$@"; do
            kill -KILL "$pid" 2>/dev/null || true
        done
    fi
    wait "$@" 2>/dev/null || true
}

# desktop_scratch PREFIX: a scratch folder, $desktop_work, with a runtime
# folder and a home for everything started from here on (HOME and XDG_*
# exported), so that nothing touches the caller's own.
desktop_scratch() {
    desktop_work=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX") || exit 1
    mkdir -m 700 "$desktop_work/runtime"
    export HOME=$desktop_work XDG_RUNTIME_DIR=$desktop_work/runtime
    export XDG_CONFIG_HOME=$desktop_work/config XDG_CACHE_HOME=$desktop_work/cache
    export XDG_DATA_HOME=$desktop_work/data
}

# desktop_stop: ends every process started here, the last started first.
desktop_stop() {
    local i reversed=()
    for ((i = ${#desktop_pids[@]} - 1; i >= 0; i--)); do
        reversed+=("${desktop_pids[i]}")
    done
    desktop_end "${reversed[@]}"
    desktop_pids=()
}

# desktop_cleanup: desktop_stop, and the scratch folder removed.
desktop_cleanup() {
    desktop_stop
    [[ -n $desktop_work ]] && rm -rf "$desktop_work"
    return 0
}

# desktop_die MESSAGE: says it, shows the end of every log in the scratch
# folder, and exits with 1.
desktop_die() {
    local log
    echo "FAIL: $*" >&2
    for log in "${desktop_work:-/nonexistent}"/*.log; do
        [[ -s $log ]] && { echo "--- ${log##*/}" >&2; tail -n 40 "$log" >&2; }
    done
    exit 1
}

# desktop_spawn NAME COMMAND...: starts COMMAND in the background with its
# output in LOGS/NAME.log (LOGS: $DESKTOP_LOGS, or the scratch folder); its
# PID is $desktop_pid, and desktop_stop ends it.
desktop_spawn() {
    local name=$1
    shift
    "$@" </dev/null >"${DESKTOP_LOGS:-$desktop_work}/$name.log" 2>&1 &
    desktop_pid=$!
    desktop_pids+=("$desktop_pid")
}

desktop_display_answers() { xprop -display "$1" -root >/dev/null 2>&1; }

# desktop_xvfb [--detached] [--screen WxH]: Xvfb on a free display; sets
# $desktop_display (":N") and $desktop_xvfb_pid, and exports DISPLAY. Its
# log is xvfb.log. --detached starts it in a session of its own, for a
# server that outlives this script (desktop_stop leaves it alone then).
desktop_xvfb() {
    local detached= screen=1024x768 logs=${DESKTOP_LOGS:-$desktop_work} number_file number
    while (($#)); do
        case $1 in
        --detached) detached=setsid ;;
        --screen) screen=$2 && shift ;;
        *) echo "desktop_xvfb: unknown option $1" >&2 && return 2 ;;
        esac
        shift
    done
    number_file=$logs/xvfb.display
    : >"$number_file"
    # -displayfd: Xvfb picks a free display and writes its number once it
    # takes clients.
    $detached Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset \
        </dev/null >"$logs/xvfb.log" 2>&1 3>"$number_file" &
    desktop_xvfb_pid=$!
    [[ -n $detached ]] || desktop_pids+=("$desktop_xvfb_pid")
    local tries=300
    until number=$(<"$number_file") && [[ $number =~ ^[0-9]+$ ]]; do
        if ! desktop_running "$desktop_xvfb_pid" || ((--tries == 0)); then
            echo "Xvfb did not start; its log:" >&2
            cat "$logs/xvfb.log" >&2
            desktop_end "$desktop_xvfb_pid"
            return 1
        fi
        sleep 0.1
    done
    desktop_display=:$number
    export DISPLAY=$desktop_display
    # On a busy machine the display can be reported a moment before it
    # takes clients.
    desktop_wait_for 100 desktop_display_answers "$desktop_display" || {
        echo "Xvfb on $desktop_display does not answer" >&2
        return 1
    }
}

desktop_wm_running() {
    xprop -display "$DISPLAY" -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# desktop_openbox: the window manager openbox on $DISPLAY (log openbox.log),
# once it manages a window of this script's making (desktop_wm_manages).
desktop_openbox() {
    desktop_spawn openbox openbox --sm-disable
    desktop_wait_for 100 desktop_wm_running || {
        echo "openbox did not take over the display $DISPLAY" >&2
        return 1
    }
    desktop_wm_manages || {
        echo "openbox on $DISPLAY manages no window" >&2
        return 1
    }
}

_desktop_managed() { # WINDOW...: one of them is in _NET_CLIENT_LIST
    local list window
    list=$(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*') || return 1
    for window in "$@"; do
        grep -qix "$(printf '0x%x' "$((window))")" <<<"$list" && return 0
    done
    return 1
}

# desktop_wm_manages: until the window manager on $DISPLAY manages a window
# of this script's making (xev's, ended again). One that has just announced
# itself may not manage the windows mapped right after it yet: openbox under
# load was seen to leave them unmanaged for good. A probe window left
# unmanaged for 5 s is replaced by a new one, for at most a minute.
desktop_wm_manages() {
    local deadline=$((SECONDS + 60)) probe windows managed
    while ((SECONDS < deadline)); do
        xev -name vortela-wm-probe -geometry 16x16+0+0 -event structure \
            </dev/null >/dev/null 2>&1 &
        probe=$!
        managed=
        for _ in $(seq 50); do
            windows=$(xwininfo -name vortela-wm-probe 2>/dev/null |
                sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\) .*/\1/p') || windows=
            # shellcheck disable=SC2086
            if [[ -n $windows ]] && _desktop_managed $windows; then
                managed=1
                break
            fi
            sleep 0.1
        done
        desktop_end "$probe"
        if [[ -n $managed ]]; then
            # Gone again before anyone looks at the managed windows.
            # shellcheck disable=SC2086
            desktop_wait_for 100 eval '! _desktop_managed $windows'
            return
        fi
    done
    return 1
}

# desktop_x11 [--screen WxH]: desktop_xvfb, then desktop_openbox.
desktop_x11() {
    desktop_xvfb "$@" && desktop_openbox
}

# desktop_weston: the headless Wayland compositor weston, its kiosk shell
# (which starts no clients of its own); exports WAYLAND_DISPLAY, a socket
# in the scratch runtime folder, so that no other test holds its name.
desktop_weston() {
    export WAYLAND_DISPLAY=vortela-test
    desktop_spawn weston weston --backend=headless-backend.so --shell=kiosk-shell.so \
        --socket="$WAYLAND_DISPLAY" --idle-time=0 --no-config
    desktop_wait_for 100 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || {
        echo "weston did not open its socket" >&2
        return 1
    }
}

# desktop_descends PID ANCESTOR: PID is ANCESTOR or a process it started.
desktop_descends() {
    local pid=$1
    while [[ -n $pid && $pid != 0 && $pid != 1 ]]; do
        [[ $pid == "$2" ]] && return 0
        pid=$(_desktop_stat "$pid") || return 1
        pid=${pid#* }
    done
    return 1
}

# desktop_window_of PID SECONDS: prints the first window the window manager
# manages and shows whose process (_NET_WM_PID) is PID or one PID started.
# Exit code 1 when PID ended first, 2 when SECONDS passed.
desktop_window_of() {
    local pid=$1 deadline=$((SECONDS + $2)) window owner
    while :; do
        for window in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*'); do
            owner=$(xprop -id "$window" _NET_WM_PID 2>/dev/null | sed -n 's/.* = \([0-9]*\)$/\1/p')
            if [[ -n $owner ]] && desktop_descends "$owner" "$pid" &&
                xwininfo -id "$window" 2>/dev/null | grep -q IsViewable; then
                echo "$window"
                return 0
            fi
        done
        desktop_running "$pid" || return 1
        ((SECONDS < deadline)) || return 2
        sleep 0.2
    done
}

# desktop_close WINDOW: asks the window manager to close the window
# (_NET_CLOSE_WINDOW), which sends it the same WM_DELETE_WINDOW as its
# close button and Alt+F4, without depending on where the keyboard focus is
# on a busy machine.
desktop_close() {
    wmctrl -i -c "$1"
}

# desktop_wait_exit PID SECONDS: waits for the process, a child of this
# shell (not of a subshell's), to end, and sets $desktop_status to its exit
# code. Exit code 1 when it still runs SECONDS later.
desktop_wait_exit() {
    local pid=$1 deadline=$((SECONDS + $2))
    while desktop_running "$pid"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
    desktop_status=0
    wait "$pid" || desktop_status=$?
}

# design_values DESIGN NAME...: the named fields of the window's design
# (print-design's design.json), one a line.
design_values() {
    python3 "$(dirname "${BASH_SOURCE[0]}")/design.py" "$@"
}
