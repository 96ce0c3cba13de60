"""A private desktop for the tests and benchmarks written in Python: a scratch
home, a D-Bus session bus of its own with the accessibility bus, and a
display no one else uses: Xvfb (on a free display, -displayfd) with the
window manager openbox or another desktop's (WINDOW_MANAGERS: metacity,
marco, xfwm4, kwin_x11, mutter_x11, icewm, fluxbox), Xvfb alone, GNOME's
compositor mutter, headless, with its Xwayland, as a GNOME session on
Wayland starts programs, or KDE's KWin, headless, with no X display (its
windows seen through KWin's scripts, kwin_script). Programs
started on it are waited for by their window, closed through the window
manager and reaped by PID; leaving the `with` ends everything it started.
(tests/lib/desktop.bash is the same for the bash tests.)

    import desktop
    with desktop.Desktop("openbox") as d:
        program = d.start(["build/ci/ui/vortela"])
        window = d.wait_window(program=program)   # or title="^REGEX$", or both
        d.close(window)
        assert d.wait_exit(program) == 0

    sys.exit(desktop.run_test(body, tools=["xdotool"]))   # 0, 1, or 77 skipped

Only the Python standard library. Every wait has a bound, a guard against
hanging: nothing here depends on how fast anything happens.
"""

import contextlib
import os
import re
import shutil
import subprocess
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
                 "x11": ["Xvfb"], "gnome": ["mutter", "Xwayland"],
                 "kwin_wayland": ["kwin_wayland", "dbus-send"]}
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
    """The windows the window manager manages (_NET_CLIENT_LIST)."""
    out = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST"], env=env, capture_output=True,
                         text=True).stdout
    return {int(w, 16) for w in re.findall(r"0x[0-9a-f]+", out)}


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
                return {int(w) for w in found} & client_list(env)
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
        wait_for(lambda: not client_list(env) & windows, what + " to let the probe window go")
        return


def find_window(env, title=None, pid=None):
    """The first shown window titled to match the regular expression title,
    of the process pid, or both; None if there is none."""
    args = ["xdotool", "search", "--onlyvisible", "--all"]
    if pid is not None:
        args += ["--pid", str(pid)]
    if title is not None:
        args += ["--name", title]
    out = subprocess.run(args, env=env, capture_output=True, text=True).stdout.split()
    return out[0] if out else None


def descendants(pid):
    """The PIDs of every process below pid, children first."""
    parents = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                # The name, in parentheses, may hold blanks; the parent's PID
                # is the second field after it.
                parents[int(entry)] = int(stat.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
    found, queue = [], [pid]
    while queue:
        below = [child for child, parent in parents.items() if parent == queue[0]]
        queue = queue[1:] + below
        found += below
    return found


def end_started_by(process, timeout=5):
    """TERM for every process that process started and that still runs (those
    a session bus started on demand), then KILL for any still there timeout
    seconds later, and wait until they are gone."""
    if process is None or process.poll() is not None:
        return
    pids = descendants(process.pid)
    for signal_number in (15, 9):
        for pid in pids:
            try:
                os.kill(pid, signal_number)
            except ProcessLookupError:
                pass
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            pids = [pid for pid in pids if _running(pid)]
            if not pids:
                return
            time.sleep(0.05)


def _running(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except (OSError, IndexError):
        return False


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
                  "xfwm4", ...), "x11" (Xvfb alone) or "gnome" (mutter)
    screen        the Xvfb screen's size, "WxH"
    session_bus   a D-Bus session bus of its own; False: none at all
    accessibility the accessibility bus started on it, and Qt told to talk
                  to it from the start (QT_LINUX_ACCESSIBILITY_ALWAYS_ON)
    scratch_home  a home, runtime, config, cache and data folder of its
                  own, in C.UTF-8, none of the caller's QT_ or LC_
                  settings; False: the caller's, with a runtime folder of
                  its own
    """

    def __init__(self, kind="openbox", screen="1024x768", session_bus=True,
                 accessibility=True, scratch_home=True):
        if kind not in DISPLAY_TOOLS:
            raise ValueError(f"no desktop {kind!r}: {', '.join(KINDS)}")
        if kind in ("gnome", "mutter_x11", "kwin_x11", "kwin_wayland") and not session_bus:
            raise ValueError(kind + " needs a session bus")
        self.kind, self.screen = kind, screen
        self.session_bus, self.accessibility = session_bus, accessibility
        self.scratch_home = scratch_home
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
        tools = ["xprop"] + DISPLAY_TOOLS[kind] + (["xev", "xdotool"] if kind != "x11" else [])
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

    def log(self, name):
        """Where the desktop's own programs write: the scratch home's NAME.log,
        nowhere without a scratch home."""
        if not self.scratch_home:
            return subprocess.DEVNULL
        return self._stack.enter_context(open(os.path.join(self.env["HOME"], name + ".log"), "w"))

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
        if self.kind not in ("x11", "kwin_wayland"):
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
        log_name = os.path.join(env["HOME"], "mutter.log")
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

    def start(self, argv, env=None, **popen):
        """Starts a program on the desktop, with the desktop's environment and
        env's variables more; it is ended, if it still runs, on leaving."""
        program = subprocess.Popen(argv, env={**self.env, **(env or {})}, **popen)
        self._programs.append(program)
        return program

    def wait_window(self, title=None, program=None, timeout=15.0):
        """The window titled to match the regular expression title, of the
        program, or both, once it is shown."""
        if title is None and program is None:
            raise ValueError("wait_window needs a title or a program")

        def found():
            window = find_window(self.env, title, program.pid if program else None)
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
