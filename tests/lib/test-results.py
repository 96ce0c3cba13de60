"""What a ctest run did, read from its JUnit file (ctest --output-junit):
every test either ran or fails the check, unless it is one of the skips the
caller declares with a reason. A test that ctest skipped (its tool missing,
exit code 77), did not run (a fixture failed, no executable) or that is
disabled counts the same as a failure here; so does a file with no tests.

    python3 tests/lib/test-results.py --skip 'NAME=why it cannot run here' \\
        build/ci/junit.xml build/asan/junit.xml
    -> build/ci/junit.xml: 190 of 190 tests ran
       build/asan/junit.xml: 176 of 177 tests ran
       FAIL: build/asan/junit.xml: e2e_orca did not run (SKIP_RETURN_CODE=77:
             skipped: missing orca)

Exit codes: 0 every test ran or was a declared skip, 1 otherwise, 2 a file
that cannot be read.
"""

import argparse
import sys
import xml.etree.ElementTree as ElementTree

# ctest's statuses: "run" and "fail" ran; "notrun" (skipped, or not started)
# and "disabled" did not.
RAN = {"run", "fail"}


def outcomes(path):
    """(name, status, why) for each test of the file."""
    root = ElementTree.parse(path).getroot()
    for case in root.iter("testcase"):
        status = case.get("status", "")
        skipped = case.find("skipped")
        why = skipped.get("message", "") if skipped is not None else status
        output = (case.findtext("system-out") or "").strip().splitlines()
        # The test's own last word says which tool or file it lacked.
        if output:
            why += ": " + output[-1]
        yield case.get("name", "?"), status, why


def check(paths, declared):
    problems = []
    for path in paths:
        try:
            results = list(outcomes(path))
        except (OSError, ElementTree.ParseError) as error:
            print(f"test-results: cannot read {path}: {error}", file=sys.stderr)
            return 2
        if not results:
            problems.append(f"{path}: no test ran at all")
        ran = 0
        for name, status, why in results:
            if status in RAN:
                ran += 1
            elif name in declared:
                print(f"{path}: {name} skipped, as declared: {declared[name]}")
            else:
                verb = "is disabled" if status == "disabled" else "did not run"
                problems.append(f"{path}: {name} {verb} ({why})")
        print(f"{path}: {ran} of {len(results)} tests ran")
    for problem in problems:
        print("FAIL:", problem)
    return 1 if problems else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--skip", action="append", default=[], metavar="NAME=REASON",
                        help="a test that may be skipped, and why")
    parser.add_argument("junit", nargs="+")
    args = parser.parse_args()
    declared = {}
    for entry in args.skip:
        name, _, reason = entry.partition("=")
        if not reason:
            parser.error(f"--skip {entry!r} gives no reason")
        declared[name] = reason
    return check(args.junit, declared)


if __name__ == "__main__":
    sys.exit(main())
