#!/usr/bin/python3
"""A private desktop for the tests, scripts and benchmarks: a scratch home, a
D-Bus session bus of its own with the accessibility bus, and a display no
one else uses: Xvfb (on a free display, -displayfd) with the window manager
openbox or another desktop's (WINDOW_MANAGERS: metacity, marco, xfwm4,
kwin_x11, mutter_x11, icewm, fluxbox), Xvfb alone, GNOME's compositor
mutter, headless, with its Xwayland, as a GNOME session on Wayland starts
programs, the headless Wayland compositor weston, or KDE's KWin, headless,
with no X display (its windows seen through KWin's scripts, kwin_script).
Programs started on it are waited for by their window (of the program or of
a process it started), closed through the window manager and reaped by PID;
leaving the `with` ends everything it started.

    import desktop
    with desktop.Desktop("openbox") as d:
        program = d.start(["build/ci/ui/vortela"])
        window = d.wait_window(program=program)   # or title="^REGEX$", or both
        d.close(window)
        assert d.wait_exit(program) == 0

    sys.exit(desktop.run_test(body, tools=["xdotool"]))   # 0, 1, or 77 skipped

For bash, the same as a command (`desktop.py --help`):

    desktop.py run --kind openbox -- SCRIPT ARGS...   # SCRIPT on a desktop of its own
    window=$(desktop.py window "$pid" --timeout 30)   # the window of PID or a child
    desktop.py close "$window"
    desktop.py wait-exit "$pid" --timeout 30 && wait "$pid"   # its exit code
    desktop.py start STATE --kind x11; desktop.py stop STATE  # one that outlives a script

Only the Python standard library. Every wait has a bound, a guard against
hanging: nothing here depends on how fast anything happens. Only processes
started here are ended, each by its PID.
"""

import argparse
import contextlib
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# The X11 window managers of Debian's desktops, each on an Xvfb of its own,
# and how each is started: the desktop's name for it, its command.
WINDOW_MANAGERS = {
    "openbox": ["openbox", "--sm-disable"],
    "metacity": ["metacity", "--sm-disable", "--no-composite"],    # GNOME Flashback
    "marco": ["marco", "--sm-disable", "--no-composite"],          # MATE
    "xfwm4": ["xfwm4", "--compositor=off", "--sm-client-disable"],  # Xfce
    "kwin_x11": ["kwin_x11"],                                      # KDE Plasma on X11
    "mutter_x11": ["mutter", "--x11", "--sm-disable"],             # GNOME on X11
    "icewm": ["icewm"],
    "fluxbox": ["fluxbox"],
}
# What each kind of display needs, besides xprop (x11-utils).
DISPLAY_TOOLS = {**{name: ["Xvfb", command[0]] for name, command in WINDOW_MANAGERS.items()},
                 "x11": ["Xvfb"], "gnome": ["mutter", "Xwayland"], "weston": ["weston"],
                 "kwin_wayland": ["kwin_wayland", "dbus-send"]}
# The kinds without an X display.
WAYLAND_ONLY = {"weston", "kwin_wayland"}
KINDS = sorted(DISPLAY_TOOLS)


class Failed(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failed(what)
    print("ok:", what)


def wait_for(probe, what, timeout=15.0, interval=0.1):
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failed("timed out waiting for " + what)
        time.sleep(interval)


def run(env, *args):
    return subprocess.run(args, env=env, check=True, capture_output=True, text=True).stdout


def display_answers(env):
    return subprocess.run(["xprop", "-root"], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0


def window_manager_running(env):
    out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                         capture_output=True, text=True).stdout
    return "window id" in out


def client_list(env):
    """The windows the window manager manages (_NET_CLIENT_LIST), in its order."""
    out = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST"], env=env, capture_output=True,
                         text=True).stdout
    return [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", out)]


def wait_managing(env, what, timeout=60.0):
    """Until the window manager manages a window of the caller's making: one
    that has just announced itself (_NET_SUPPORTING_WM_CHECK) may not manage
    the windows mapped right after it yet (openbox under load was seen to
    leave them unmanaged for good). A probe window left unmanaged for a few
    seconds is replaced by a new one."""
    deadline = time.monotonic() + timeout
    while True:
        probe = subprocess.Popen(["xev", "-name", "vortela-wm-probe", "-geometry", "16x16+0+0",
                                  "-event", "structure"], env=env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        try:
            def managed():
                if probe.poll() is not None:
                    raise Failed(f"xev ended with exit code {probe.returncode}")
                found = subprocess.run(["xdotool", "search", "--name", "^vortela-wm-probe$"],
                                       env=env, capture_output=True, text=True).stdout.split()
                return {int(w) for w in found} & set(client_list(env))
            try:
                windows = wait_for(managed, what + " to manage a window",
                                   timeout=min(5.0, max(0.0, deadline - time.monotonic())))
            except Failed:
                if time.monotonic() > deadline:
                    raise
                continue
        finally:
            end(probe)
        # Gone again before any test looks at the managed windows.
        wait_for(lambda: not set(client_list(env)) & windows, what + " to let the probe window go")
        return


def window_pid(env, window):
    """The process that says it owns the window (_NET_WM_PID), or None."""
    out = subprocess.run(["xprop", "-id", str(window), "_NET_WM_PID"], env=env,
                         capture_output=True, text=True).stdout
    found = re.search(r"= (\d+)$", out.strip())
    return int(found.group(1)) if found else None


def _stat(pid):
    """The process's state and parent from /proc (read after its name, which
    may hold blanks and parentheses), or None when it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
    except (OSError, IndexError):
        return None
    return fields[0], int(fields[1])


def running(pid):
    """The process runs: one that has ended and that no one has reaped yet
    counts as ended."""
    stat = _stat(pid)
    return stat is not None and stat[0] != "Z"


def descends(pid, ancestor):
    """The process pid is ancestor or one that ancestor started (or one they
    started, and so on)."""
    while pid not in (None, 0, 1):
        if pid == ancestor:
            return True
        stat = _stat(pid)
        pid = stat[1] if stat else None
    return False


def find_windows(env, title=None, pid=None, managed=False):
    """The shown windows titled to match the regular expression title, of the
    process pid or of one it started, or both; with managed, only those that
    the window manager manages (that it can close)."""
    if managed and title is None:
        candidates = [w for w in client_list(env)
                      if "IsViewable" in subprocess.run(["xwininfo", "-id", str(w)], env=env,
                                                        capture_output=True, text=True).stdout]
    else:
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title or ""],
                             env=env, capture_output=True, text=True).stdout
        candidates = [int(w) for w in out.split()]
        if managed:
            candidates = [w for w in candidates if w in client_list(env)]
    if pid is not None:
        candidates = [w for w in candidates if descends(window_pid(env, w), pid)]
    return candidates


def find_window(env, title=None, pid=None, managed=False):
    """The first of find_windows, or None."""
    windows = find_windows(env, title, pid, managed)
    return str(windows[0]) if windows else None


def end_pids(pids, timeout=5):
    """TERM, then KILL for whatever still runs timeout seconds later, and a
    wait until they are gone: for processes that are not this one's children
    (a script's, another desktop's, those a session bus started)."""
    pids = [p for p in pids if running(p)]
    for signal_number in (signal.SIGTERM, signal.SIGKILL):
        for pid in pids:
            with contextlib.suppress(ProcessLookupError):
                os.kill(pid, signal_number)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            pids = [p for p in pids if running(p)]
            if not pids:
                return
            time.sleep(0.05)


def descendants(pid):
    """The PIDs of every process below pid, children first."""
    parents = {}
    for entry in os.listdir("/proc"):
        stat = _stat(entry) if entry.isdigit() else None
        if stat:
            parents[int(entry)] = stat[1]
    found, queue = [], [pid]
    while queue:
        below = [child for child, parent in parents.items() if parent == queue[0]]
        queue = queue[1:] + below
        found += below
    return found


def end_started_by(process, timeout=5):
    """end_pids for every process that process started and that still runs
    (those a session bus started on demand)."""
    if process is not None and process.poll() is None:
        end_pids(descendants(process.pid), timeout)


def marked_processes(marker):
    """PID and name of every process whose environment holds marker
    ("NAME=VALUE"): set in a program's environment alone, it marks the
    program and whatever it starts, and no one else's process."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as f:
                environ = f.read().split(b"\0")
            with open(f"/proc/{entry}/comm") as f:
                name = f.read().strip()
        except OSError:
            continue  # gone, or not ours to read
        if marker.encode() in environ:
            found.append((int(entry), name))
    return found


def end(process, timeout=5):
    """TERM, then KILL for a process still running timeout seconds later;
    reaped either way."""
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class Desktop:
    """A private desktop: see the module's summary.

    kind          a window manager on Xvfb (WINDOW_MANAGERS: "openbox",
                  "xfwm4", ...), "x11" (Xvfb alone), "gnome" (mutter) or
                  "weston" (Wayland alone: its kiosk shell, which starts no
                  clients of its own)
    screen        the Xvfb screen's size, "WxH"
    session_bus   a D-Bus session bus of its own; False: none at all
    accessibility the accessibility bus started on it, and Qt told to talk
                  to it from the start (QT_LINUX_ACCESSIBILITY_ALWAYS_ON)
    scratch_home  a home, runtime, config, cache and data folder of its
                  own, in C.UTF-8, none of the caller's QT_ or LC_
                  settings; False: the caller's, with a runtime folder of
                  its own
    logs          the folder for the logs of the desktop's own programs
                  (xvfb.log, openbox.log, ...); by default the scratch home,
                  without one nowhere
    """

    def __init__(self, kind="openbox", screen="1024x768", session_bus=True,
                 accessibility=True, scratch_home=True, logs=None):
        if kind not in DISPLAY_TOOLS:
            raise ValueError(f"no desktop {kind!r}: {', '.join(KINDS)}")
        if kind in ("gnome", "mutter_x11", "kwin_x11", "kwin_wayland") and not session_bus:
            raise ValueError(kind + " needs a session bus")
        self.kind, self.screen = kind, screen
        self.session_bus, self.accessibility = session_bus, accessibility
        self.scratch_home = scratch_home
        self.logs = logs
        self.env = None
        self.display = None
        self._processes = []  # ended last first
        self._bus = None  # the session bus, when there is one
        self._programs = []
        self._saved = {}
        self._stack = contextlib.ExitStack()

    @staticmethod
    def missing_tools(kind="openbox", session_bus=True, accessibility=True):
        """What a Desktop of these settings needs and this machine lacks."""
        on_x = kind not in WAYLAND_ONLY
        tools = (["xprop"] if on_x else []) + DISPLAY_TOOLS[kind]
        # What wait_managing makes and finds its window with.
        tools += ["xev", "xdotool"] if on_x and kind != "x11" else []
        if session_bus:
            tools += ["dbus-daemon", "dbus-update-activation-environment"]
            if accessibility:
                tools.append("dbus-send")
        return [t for t in tools if shutil.which(t) is None]

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *_):
        for program in self._programs:
            end(program)
        # What the bus started for a window manager (xfwm4's settings
        # daemon, xfconfd) writes into the home as the bus goes: ended
        # first, so nothing writes while the home is removed.
        end_started_by(self._bus)
        for process in reversed(self._processes):
            end(process)
        self._processes, self._programs = [], []
        for name, value in self._saved.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value
        self._saved = {}
        self._stack.close()

    def log_path(self, name):
        """The file NAME.log in the logs' folder, None without one."""
        folder = self.logs or (self.env["HOME"] if self.scratch_home else None)
        return os.path.join(folder, name + ".log") if folder else None

    def log(self, name):
        """Where the desktop's own programs write: NAME.log in the logs'
        folder (the scratch home unless told), nowhere without one."""
        path = self.log_path(name)
        if path is None:
            return subprocess.DEVNULL
        return self._stack.enter_context(open(path, "w"))

    def _start(self):
        home = self._stack.enter_context(tempfile.TemporaryDirectory(prefix="vortela-desktop-"))
        runtime = os.path.join(home, "runtime")
        os.mkdir(runtime, 0o700)
        # Nothing of the caller's display, session or bus.
        dropped = ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "XDG_SESSION_TYPE",
                   "XDG_CURRENT_DESKTOP", "QT_QPA_PLATFORM")
        if self.scratch_home:
            env = {k: v for k, v in os.environ.items()
                   if not k.startswith(("QT_", "LC_", "DBUS_", "AT_SPI")) and k not in dropped}
            env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                       XDG_CACHE_HOME=os.path.join(home, "cache"),
                       XDG_DATA_HOME=os.path.join(home, "data"), LANG="C.UTF-8")
        else:
            env = {k: v for k, v in os.environ.items()
                   if not k.startswith(("DBUS_", "AT_SPI")) and k not in dropped}
        # Sockets made for this desktop (the buses', the compositor's) go
        # here, where no one else's can clash with them.
        env["XDG_RUNTIME_DIR"] = runtime
        if self.accessibility:
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.env = env
        if self.session_bus:
            self._start_session_bus()
        if self.kind == "gnome":
            self._start_mutter()
        elif self.kind == "weston":
            self._start_weston()
        elif self.kind == "kwin_wayland":
            self._start_kwin_wayland()
        else:
            self._start_xvfb()
        if self.session_bus:
            # What the bus starts from now on (the accessibility bus and its
            # registry) runs on this display, with this runtime folder:
            # without it those would get no display, and the sockets of
            # every such session under ~/.cache/at-spi, where two tests at
            # once would take each other's.
            names = [k for k in ("DISPLAY", "XAUTHORITY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR",
                                 "HOME") if k in env]
            subprocess.run(["dbus-update-activation-environment", *names], env=env, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if self.accessibility and self.session_bus:
            subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                            "/org/a11y/bus", "org.a11y.Bus.GetAddress"], env=env, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if self.kind in WINDOW_MANAGERS:
            self._processes.append(subprocess.Popen(
                WINDOW_MANAGERS[self.kind], env=env, stdout=self.log(self.kind),
                stderr=subprocess.STDOUT))
        if self.kind not in ("x11", *WAYLAND_ONLY):
            wait_for(lambda: window_manager_running(env), "the window manager " + self.kind)
            wait_managing(env, "the window manager " + self.kind)
        # For clients in this process too (a screen reader's, pyatspi).
        for name in ("DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS"):
            self._saved[name] = os.environ.get(name)
            if name in env:
                os.environ[name] = env[name]
            else:
                os.environ.pop(name, None)

    def _start_session_bus(self):
        daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                   "--print-address=1"], env=self.env, stdout=subprocess.PIPE,
                                  stderr=self.log("dbus"), text=True)
        self._processes.append(daemon)
        self._bus = daemon
        address = daemon.stdout.readline().strip()
        daemon.stdout.close()
        if not address:
            raise Failed("dbus-daemon did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def _start_xvfb(self):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen + "x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), env=self.env, stdout=subprocess.DEVNULL,
            stderr=self.log("xvfb"))
        self._processes.append(xvfb)
        os.close(write_end)
        with os.fdopen(read_end, "rb") as pipe:
            number = pipe.readline().strip()
        if not number:
            raise Failed("Xvfb did not start")
        self.display = ":" + number.decode()
        self.env["DISPLAY"] = self.display
        # On a busy machine the display can be reported a moment before it
        # takes clients.
        wait_for(lambda: display_answers(self.env), "Xvfb on " + self.display)

    def _start_kwin_wayland(self):
        """KDE Plasma's compositor, KWin, headless (--virtual), with no X
        display: run from a copy, which has not the file capability of
        Debian's binary (CAP_SYS_RESOURCE), that a process of root's cannot
        keep and so refuses to start with."""
        env = self.env
        copy = os.path.join(env["HOME"], "kwin_wayland")
        shutil.copy(shutil.which("kwin_wayland"), copy)
        self._kwin_log = os.path.join(env["HOME"], "kwin_wayland.log")
        with open(self._kwin_log, "w") as log:
            self._processes.append(subprocess.Popen(
                [copy, "--virtual", "--socket", "vortela-kwin", "--width", "1280", "--height",
                 "1024", "--no-lockscreen", "--no-global-shortcuts", "--no-kactivities"],
                env=env, stdout=log, stderr=subprocess.STDOUT))
        wait_for(lambda: os.path.exists(os.path.join(env["XDG_RUNTIME_DIR"], "vortela-kwin")),
                 "KWin's Wayland socket")
        env.update(WAYLAND_DISPLAY="vortela-kwin", XDG_SESSION_TYPE="wayland",
                   XDG_CURRENT_DESKTOP="KDE")
        wait_for(lambda: "org.kde.kwin.Scripting" in subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.kde.KWin", "/Scripting",
             "org.freedesktop.DBus.Introspectable.Introspect"], env=env, capture_output=True,
            text=True).stdout, "KWin's scripting on the session bus")

    def kwin_script(self, source):
        """Runs a KWin script (JavaScript) in the kwin_wayland desktop's KWin,
        and returns the lines it said with say(text), a function it is given."""
        self._scripts = getattr(self, "_scripts", 0) + 1
        name = f"vortela-{self._scripts}"
        path = os.path.join(self.env["HOME"], name + ".js")
        marker = f"vortela-{self._scripts}-done"
        with open(path, "w") as script:
            script.write(f'function say(text) {{ print("{name}: " + text); }}\n' + source +
                         f'\nprint("{marker}");\n')

        def call(method, *args):
            subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.kde.KWin",
                            "/Scripting", "org.kde.kwin.Scripting." + method, *args],
                           env=self.env, check=True, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
        call("loadScript", "string:" + path, "string:" + name)
        call("start")
        wait_for(lambda: marker in open(self._kwin_log, errors="replace").read(),
                 "KWin's script " + name)
        call("unloadScript", "string:" + name)
        return [line[len(f"js: {name}: "):]
                for line in open(self._kwin_log, errors="replace").read().splitlines()
                if line.startswith(f"js: {name}: ")]

    def _start_mutter(self):
        env = self.env
        # Mutter puts Xwayland's socket where every X server does, but unlike
        # them it does not make the folder; on a system where no X server has
        # run yet it is not there.
        if not os.path.isdir("/tmp/.X11-unix"):
            with contextlib.suppress(FileExistsError):
                os.mkdir("/tmp/.X11-unix")
                os.chmod("/tmp/.X11-unix", 0o1777)
        log_name = self.log_path("mutter") or os.path.join(env["HOME"], "mutter.log")
        with open(log_name, "w") as log:
            mutter = subprocess.Popen(
                ["mutter", "--headless", "--wayland", "--virtual-monitor", "1280x1024",
                 "--wayland-display", "vortela-e2e"], env=env, stdout=log,
                stderr=subprocess.STDOUT)
        self._processes.append(mutter)

        def x_display():
            if mutter.poll() is not None:
                raise Failed(f"mutter ended with exit code {mutter.returncode}: "
                             + open(log_name).read())
            found = re.search(r"Using public X11 display (:\d+)", open(log_name).read())
            return found and found.group(1)
        self.display = wait_for(x_display, "mutter's X display")
        auth = wait_for(lambda: [f for f in os.listdir(env["XDG_RUNTIME_DIR"])
                                 if f.startswith(".mutter-Xwaylandauth.")], "Xwayland's authority")
        env.update(DISPLAY=self.display,
                   XAUTHORITY=os.path.join(env["XDG_RUNTIME_DIR"], auth[0]),
                   WAYLAND_DISPLAY="vortela-e2e", XDG_SESSION_TYPE="wayland",
                   XDG_CURRENT_DESKTOP="GNOME")
        wait_for(lambda: display_answers(env), "Xwayland on " + self.display)

    def _start_weston(self):
        # The socket in the desktop's own runtime folder, where no other
        # desktop's can hold its name.
        name = "vortela-test"
        weston = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--shell=kiosk-shell.so",
             "--socket=" + name, "--idle-time=0", "--no-config"], env=self.env,
            stdout=self.log("weston"), stderr=subprocess.STDOUT)
        self._processes.append(weston)

        def listening():
            if weston.poll() is not None:
                raise Failed(f"weston ended with exit code {weston.returncode}")
            return os.path.exists(os.path.join(self.env["XDG_RUNTIME_DIR"], name))
        wait_for(listening, "weston's socket")
        self.env.update(WAYLAND_DISPLAY=name)

    def start(self, argv, env=None, **popen):
        """Starts a program on the desktop, with the desktop's environment and
        env's variables more; it is ended, if it still runs, on leaving."""
        program = subprocess.Popen(argv, env={**self.env, **(env or {})}, **popen)
        self._programs.append(program)
        return program

    def wait_window(self, title=None, program=None, timeout=15.0):
        """The window titled to match the regular expression title, of the
        program (or of a process it started), or both, once it is shown and,
        where a window manager runs, managed."""
        if title is None and program is None:
            raise ValueError("wait_window needs a title or a program")
        managed = self.kind != "x11"

        def found():
            window = find_window(self.env, title, program.pid if program else None, managed)
            if not window and program is not None and program.poll() is not None:
                raise Failed(f"the program ended with exit code {program.returncode} before "
                             "its window showed")
            return window
        return wait_for(found, "the window " + (title or f"of process {program.pid}"), timeout)

    def close(self, window):
        """Asks the window manager to close the window (_NET_CLOSE_WINDOW); it
        sends the window the same WM_DELETE_WINDOW as its close button and
        Alt+F4, but does not depend on where the keyboard focus is on a busy
        machine."""
        run(self.env, "wmctrl", "-i", "-c", str(window))

    @staticmethod
    def end(program):
        """Ends the program now, if it still runs."""
        end(program)

    @staticmethod
    def wait_exit(program, timeout=20, what="the program did not end when its window was closed"):
        """The program's exit code, once it has ended."""
        try:
            return program.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failed(what) from None


def run_test(body, tools=(), missing=(), **desktop):
    """Runs body(desktop) on a private Desktop(**desktop) and turns the outcome
    into the test's exit code: 0 passed, 1 failed, 77 skipped (a tool is
    missing)."""
    # xdotool finds the windows, wmctrl closes them.
    tools = ["xdotool", "wmctrl", *tools]
    missing = (Desktop.missing_tools(desktop.get("kind", "openbox"),
                                     desktop.get("session_bus", True),
                                     desktop.get("accessibility", True))
               + [t for t in dict.fromkeys(tools) if shutil.which(t) is None] + list(missing))
    if missing:
        print("skipped: missing", " ".join(missing))
        return 77
    try:
        with Desktop(**desktop) as d:
            body(d)
    except Failed as failure:
        print("FAILED:", failure)
        return 1
    print("passed")
    return 0


# The command line, for the scripts written in bash.

def _desktop_options(parser):
    parser.add_argument("--kind", choices=KINDS, default="openbox",
                        help="the display and its window manager (default openbox)")
    parser.add_argument("--screen", default="1024x768", help="Xvfb's screen, WxH")
    parser.add_argument("--no-session-bus", dest="session_bus", action="store_false",
                        help="no D-Bus session bus, nor the address of one")
    parser.add_argument("--no-accessibility", dest="accessibility", action="store_false",
                        help="no accessibility bus, and Qt not told to use one")
    parser.add_argument("--keep-home", dest="scratch_home", action="store_false",
                        help="the caller's home and settings, not a scratch home")
    parser.add_argument("--logs", help="the folder for xvfb.log, openbox.log, ... "
                        "(default: the scratch home)")


def _desktop(args):
    missing = Desktop.missing_tools(args.kind, args.session_bus, args.accessibility)
    if missing:
        raise Failed("missing " + " ".join(missing))
    return Desktop(args.kind, args.screen, args.session_bus, args.accessibility,
                   args.scratch_home, os.path.abspath(args.logs) if args.logs else None)


def _shell_script(env, caller):
    """The bash lines that turn the caller's environment into env."""
    lines = [f"unset {name}" for name in sorted(caller) if name not in env]
    lines += [f"export {name}={shlex.quote(value)}" for name, value in sorted(env.items())
              if caller.get(name) != value]
    return "".join(line + "\n" for line in lines)


def _show_logs(d):
    """The end of every log of the desktop's, for a script that failed."""
    folder = d.logs or (d.env["HOME"] if d.scratch_home else None)
    for name in sorted(os.listdir(folder)) if folder else []:
        path = os.path.join(folder, name)
        if name.endswith(".log") and os.path.getsize(path) > 0:
            with open(path, errors="replace") as log:
                tail = log.readlines()[-40:]
            sys.stderr.write(f"--- {name}\n" + "".join(tail))


def _terminated(*_):
    raise SystemExit(143)


def _command_run(args):
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        raise SystemExit("desktop.py run: no command")
    signal.signal(signal.SIGTERM, _terminated)
    with _desktop(args) as d:
        # Whatever the command starts carries the mark, and is ended when it
        # ends: a program it left running outlives no desktop.
        marker = f"VORTELA_DESKTOP={args.kind}.{os.getpid()}.{time.monotonic_ns()}"
        name, value = marker.split("=")
        child = subprocess.Popen(command, env={**d.env, name: value})
        try:
            code = child.wait()
        finally:
            end(child)
            end_pids([pid for pid, _ in marked_processes(marker)])
        if code != 0:
            _show_logs(d)
        # Ended by a signal: as a shell says so.
        return code if code >= 0 else 128 - code


def _command_serve(args):
    state = os.path.abspath(args.state)
    signal.signal(signal.SIGTERM, _terminated)
    signal.signal(signal.SIGINT, _terminated)
    # The desktop sets this process's own DISPLAY too.
    caller = dict(os.environ)
    with _desktop(args) as d:
        for name, text in [("display", (d.display or "") + "\n"),
                           ("env", _shell_script(d.env, caller)),
                           ("pid", f"{os.getpid()}\n")]:
            with open(os.path.join(state, name + ".new"), "w") as out:
                out.write(text)
            os.replace(os.path.join(state, name + ".new"), os.path.join(state, name))
        while True:
            signal.pause()


def _command_start(args):
    state = os.path.abspath(args.state)
    os.makedirs(state, exist_ok=True)
    _command_stop(args)
    # In a session of its own, its output in a file: neither ctest (which
    # waits for the pipes it gave a test) nor a terminal's Ctrl-C holds it.
    with open(os.path.join(state, "desktop.log"), "w") as log:
        server = subprocess.Popen(
            [sys.executable, os.path.abspath(__file__), "serve", *args.argv[1:]],
            stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
            start_new_session=True)

    def ready():
        if server.poll() is not None:
            with open(os.path.join(state, "desktop.log")) as log:
                raise Failed(f"the desktop did not start (exit code {server.returncode}):\n"
                             + log.read())
        return os.path.exists(os.path.join(state, "pid"))
    wait_for(ready, "the desktop", timeout=120)
    with open(os.path.join(state, "env")) as env:
        sys.stdout.write(env.read())
    return 0


def _command_stop(args):
    state = os.path.abspath(args.state)
    try:
        with open(os.path.join(state, "pid")) as f:
            pid = int(f.read())
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            argv = f.read().split(b"\0")
    except (OSError, ValueError):
        argv = []
    # Only the server started for this folder, not whatever reused its PID.
    if b"serve" in argv and any(os.path.abspath(a.decode()) == state for a in argv[2:] if a):
        end_pids([pid], timeout=30)
    for name in ("pid", "env", "display"):
        with contextlib.suppress(FileNotFoundError):
            os.remove(os.path.join(state, name))
    return 0


def _command_window(args):
    managed = window_manager_running(os.environ)
    deadline = time.monotonic() + args.timeout
    while True:
        windows = find_windows(os.environ, args.title, args.pid, managed)
        if windows:
            for window in windows if args.all else windows[:1]:
                print(hex(window))
            return 0
        if not running(args.pid):
            return 1
        if time.monotonic() > deadline:
            return 2
        time.sleep(0.2)


def _command_wait_exit(args):
    deadline = time.monotonic() + args.timeout
    while running(args.pid):
        if time.monotonic() > deadline:
            return 1
        time.sleep(0.1)
    return 0


def main(argv=None):
    parser = argparse.ArgumentParser(
        prog="desktop.py", description="A private desktop for scripts (see the module's text).")
    commands = parser.add_subparsers(dest="what", required=True)
    run_parser = commands.add_parser(
        "run", help="run COMMAND on a desktop of its own, end what it left and the desktop "
        "after it; the exit code is COMMAND's (on failure, the desktop's logs are shown)")
    _desktop_options(run_parser)
    run_parser.add_argument("command", nargs=argparse.REMAINDER, help="-- COMMAND [ARG...]")
    start = commands.add_parser(
        "start", help="a desktop that runs until stop, in a session of its own; prints the "
        "lines that bash evaluates to use it and writes them to STATE/env, its display to "
        "STATE/display")
    start.add_argument("state", metavar="STATE", help="a folder for the desktop's state")
    _desktop_options(start)
    commands.add_parser("stop", help="end the desktop started for STATE").add_argument(
        "state", metavar="STATE")
    window = commands.add_parser(
        "window", help="print the first shown window (managed, where a window manager runs) of "
        "PID or of a process it started; exit code 1 when PID ended first, 2 after SECONDS")
    window.add_argument("pid", type=int)
    window.add_argument("--title", help="a regular expression the title must match")
    window.add_argument("--timeout", type=float, default=30, metavar="SECONDS")
    window.add_argument("--all", action="store_true", help="every such window, one a line")
    commands.add_parser(
        "close", help="ask the window manager to close WINDOW (_NET_CLOSE_WINDOW), as its close "
        "button does").add_argument("window")
    wait_exit = commands.add_parser(
        "wait-exit", help="wait until PID has ended (exit code 0; then `wait PID` gives its exit "
        "code), at most SECONDS (exit code 1)")
    wait_exit.add_argument("pid", type=int)
    wait_exit.add_argument("--timeout", type=float, default=30, metavar="SECONDS")
    commands.add_parser(
        "end", help="TERM, then KILL 5 s later, each PID still running").add_argument(
        "pids", type=int, nargs="*")
    argv = sys.argv[1:] if argv is None else argv
    # What start runs in the background: the desktop itself, with start's
    # arguments.
    serve = argv[:1] == ["serve"]
    args = parser.parse_args(["start", *argv[1:]] if serve else argv)
    args.what = "serve" if serve else args.what
    args.argv = argv
    commands = {"run": _command_run, "serve": _command_serve, "start": _command_start,
                "stop": _command_stop, "window": _command_window, "wait-exit": _command_wait_exit,
                "close": lambda a: subprocess.run(["wmctrl", "-i", "-c", a.window]).returncode,
                "end": lambda a: end_pids(a.pids) or 0}
    try:
        return commands[args.what](args)
    except Failed as failure:
        print(f"desktop.py {args.what}: {failure}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
