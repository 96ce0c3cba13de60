"""What a screen reader sees of a program through AT-SPI (Debian's pyatspi,
so Debian's python3): its applications, their objects, and the names it
hears change, for the end-to-end tests.

    reader = ScreenReader()                  # before the program starts
    program = desktop.start([vortela])
    app = reader.pump_until(lambda: reader.application(program.pid), "the program")
    labels = [n for n in ScreenReader.descendants(app) if n.getRoleName() == "label"]
    reader.pump_until(lambda: reader.heard[-1:] == ["12"], "12 announced")
"""

import time

from desktop import Failed


class ScreenReader:
    """What an AT-SPI client sees of the program, and the names it hears change."""

    def __init__(self):
        import pyatspi
        from gi.repository import GLib
        self.pyatspi = pyatspi
        self.context = GLib.MainContext.default()
        self.heard = []
        # Touching the registry starts the accessibility bus, so the program
        # finds it when it starts.
        pyatspi.Registry.getDesktop(0).childCount
        pyatspi.Registry.registerEventListener(self._name_changed,
                                               "object:property-change:accessible-name")

    def _name_changed(self, event):
        try:
            if event.source.getRoleName() == "label":
                self.heard.append(event.source.name)
        except Exception:  # the object may be gone already
            pass

    def pump_until(self, condition, what, timeout=15.0):
        """Handles the events that have come until `condition` gives a true
        value, and returns it. The registry learns of new programs by such
        events too, so a wait for one pumps them."""
        deadline = time.monotonic() + timeout
        while True:
            while self.context.pending():
                self.context.iteration(False)
            result = condition()
            if result:
                return result
            if time.monotonic() > deadline:
                raise Failed("timed out waiting for " + what)
            time.sleep(0.02)

    def applications(self, pid):
        """The process's AT-SPI applications."""
        found = []
        for app in self.pyatspi.Registry.getDesktop(0):
            try:
                if app is not None and app.get_process_id() == pid:
                    found.append(app)
            except Exception:
                pass
        return found

    def application(self, pid):
        return next((app for app in self.applications(pid) if app.childCount > 0), None)

    @staticmethod
    def descendants(node):
        for child in node:
            if child is None:
                continue
            yield child
            yield from ScreenReader.descendants(child)
