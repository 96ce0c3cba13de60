#!/usr/bin/python3
"""Debian's screen reader Orca, started without its launcher and without a voice.

    quiet_orca.py LOG PREFS_DIR

runs Orca as /usr/bin/orca --debug-file LOG --user-prefs PREFS_DIR would, but
without that launcher's own steps: it names itself "orca", and with
--replace or --setup it kills every process of the user called "orca",
which on a shared machine may be someone else's screen reader. Orca's debug
log is line-buffered here, so every "SPEECH OUTPUT: '...'" line is in LOG as
soon as Orca has decided what to say. Speech goes to this module's
SpeechServer, which says nothing: no speech-dispatcher is needed. Braille is
on without a braille display (Orca then logs each "BRAILLE LINE:  '...'"
it would show); sounds are off. The process ends on SIGTERM, as Orca does.
"""

import os
import sys

from orca import speechserver


class SpeechServer(speechserver.SpeechServer):
    """A speech server that hears everything Orca logs and says none of it."""

    _instance = None

    @staticmethod
    def getFactoryName():
        return "Silent"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer.getSpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        if SpeechServer._instance is None:
            SpeechServer._instance = SpeechServer()
        return SpeechServer._instance

    @staticmethod
    def shutdownActiveServers():
        SpeechServer._instance = None

    def getInfo(self):
        return ["Silent", "silent"]

    def getVoiceFamilies(self):
        return []


SETTINGS = {
    "speechServerFactory": "quiet_orca",
    "speechFactoryModules": ["quiet_orca"],
    "speechServerInfo": None,
    "enableSpeech": True,
    "enableBraille": True,
    "enableSound": False,
    "enableMouseReview": False,
    # Orca's default, which the test relies on: "space " after each Space.
    "enableKeyEcho": True,
}


def main():
    log, prefs = sys.argv[1:3]
    # For Orca's import of the speech server by its module name.
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from orca import debug
    debug.debugLevel = debug.LEVEL_INFO
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(log, "w", buffering=1)

    from orca import orca
    manager = orca.getSettingsManager()
    manager.activate(prefs, dict(SETTINGS))
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
