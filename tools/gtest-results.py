#!/usr/bin/env python3
"""Reads the XML results of one GoogleTest run (--gtest_output=xml:FILE).

  gtest-results.py check FILE EXIT_CODE [FILTER]
      The run is complete: FILE holds the results of at least one case, a non-zero EXIT_CODE of the
      program is explained by a failing case, and each suite named in FILTER (SUITE.* patterns joined
      by ':') has a passing case.
  gtest-results.py case FILE SUITE.CASE
      The result of one case: exit 0 when it passed, 77 when it was skipped, 1 when it failed or has
      no result (the run ended before it).
"""

import sys
import xml.etree.ElementTree as ElementTree

SKIPPED = 77


def cases(path):
    """Every case of the results as (SUITE.CASE, element)."""
    root = ElementTree.parse(path).getroot()
    return [(case.get("classname", "") + "." + case.get("name", ""), case) for case in root.iter("testcase")]


def outcome(case):
    if case.find("failure") is not None or case.find("error") is not None:
        return "failed"
    if case.get("result") == "skipped" or case.get("status") == "notrun":
        return "skipped"
    return "passed"


def check(path, exit_code, pattern):
    try:
        results = cases(path)
    except (OSError, ElementTree.ParseError) as error:
        print("gtest-results: the run left no results (%s)" % error)
        return 1
    problems = []
    if not results:
        problems.append("no case ran")
    outcomes = [outcome(case) for _, case in results]
    if exit_code != 0 and "failed" not in outcomes:
        problems.append("the program exited with %d, and no case failed" % exit_code)
    for suite in (p[:-2] for p in pattern.split(":") if p.endswith(".*")):
        if not any(name.startswith(suite + ".") and outcome(case) == "passed" for name, case in results):
            problems.append("no case of %s passed" % suite)
    for problem in problems:
        print("gtest-results: " + problem)
    print("gtest-results: %d passed, %d failed, %d skipped in %s" %
          (outcomes.count("passed"), outcomes.count("failed"), outcomes.count("skipped"), path))
    return 1 if problems else 0


def case_result(path, wanted):
    try:
        results = dict(cases(path))
    except (OSError, ElementTree.ParseError) as error:
        print("gtest-results: no results (%s)" % error)
        return 1
    case = results.get(wanted)
    if case is None:
        print("gtest-results: %s has no result in %s" % (wanted, path))
        return 1
    for element in case:
        if element.tag in ("failure", "error", "skipped"):
            print("%s: %s" % (element.tag, element.text or element.get("message", "")))
    result = outcome(case)
    print("%s %s (%s)" % (wanted, result, path))
    return {"passed": 0, "failed": 1, "skipped": SKIPPED}[result]


def main():
    if len(sys.argv) >= 4 and sys.argv[1] == "check":
        return check(sys.argv[2], int(sys.argv[3]), sys.argv[4] if len(sys.argv) > 4 else "")
    if len(sys.argv) == 4 and sys.argv[1] == "case":
        return case_result(sys.argv[2], sys.argv[3])
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main())
