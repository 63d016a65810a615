#!/usr/bin/env python3
"""The counts of the test command, from the JUnit files of the workflows' test steps (CMakePresets.json).

  test-summary.py list                  the workflow presets, in their order in CMakePresets.json
  test-summary.py results WORKFLOW      the JUnit files that WORKFLOW's test steps write
  test-summary.py count WORKFLOW=EXIT_CODE...
      one line per workflow, the tests that failed, and the closing line "tests: N passed, M failed,
      K skipped" over every test case; exits 1 when anything failed. A case is skipped when CTest skipped
      it (its skip code or skip expression) or it is disabled; a case not run because a fixture it
      needs failed counts as failed, as CTest counts it. A workflow that wrote no results (its configure
      or build failed) or failed without a failing test counts as one failed test.
"""

import json
import os
import sys
import xml.etree.ElementTree as ElementTree

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def presets():
    with open(os.path.join(ROOT, "CMakePresets.json"), encoding="utf-8") as f:
        return json.load(f)


def inherited(presets_by_name, name, field):
    """A field of a preset, from the preset itself or the first of its ancestors that sets it."""
    preset = presets_by_name[name]
    if field in preset:
        return preset[field]
    parents = preset.get("inherits", [])
    for parent in [parents] if isinstance(parents, str) else parents:
        value = inherited(presets_by_name, parent, field)
        if value:
            return value
    return {}


def junit_files(data, workflow):
    tests = {t["name"]: t for t in data.get("testPresets", [])}
    flow = next(w for w in data["workflowPresets"] if w["name"] == workflow)
    files = []
    for step in flow["steps"]:
        if step["type"] != "test":
            continue
        path = inherited(tests, step["name"], "output").get("outputJUnitFile")
        if not path:
            sys.exit("test-summary: test preset %s writes no JUnit file (output.outputJUnitFile)" % step["name"])
        files.append(path.replace("${sourceDir}", ROOT).replace("${presetName}", step["name"]))
    return files


def outcome(case):
    status = case.get("status")
    if status == "run":
        return "passed"
    if status == "disabled":
        return "skipped"
    if status == "notrun":
        skipped = case.find("skipped")
        message = skipped.get("message", "") if skipped is not None else ""
        return "skipped" if message.startswith("SKIP_") else "failed"
    return "failed"


def count(data, workflow, exit_code):
    counts = {"passed": 0, "failed": 0, "skipped": 0}
    failures = []
    for path in junit_files(data, workflow):
        if not os.path.isfile(path):
            failures.append("%s: no test results in %s (see build/logs/workflow-%s.log)" % (workflow, path, workflow))
            continue
        for case in ElementTree.parse(path).getroot().iter("testcase"):
            result = outcome(case)
            counts[result] += 1
            if result == "failed":
                failures.append("%s: %s" % (workflow, case.get("name")))
    if exit_code != 0 and not failures:
        failures.append("%s: the workflow exited with %d" % (workflow, exit_code))
    counts["failed"] = max(counts["failed"], len(failures))
    return counts, failures


def main():
    data = presets()
    if sys.argv[1:] == ["list"]:
        print("\n".join(w["name"] for w in data.get("workflowPresets", [])))
        return 0
    if len(sys.argv) == 3 and sys.argv[1] == "results":
        print("\n".join(junit_files(data, sys.argv[2])))
        return 0
    if len(sys.argv) < 3 or sys.argv[1] != "count":
        sys.exit(__doc__)
    total = {"passed": 0, "failed": 0, "skipped": 0}
    failures = []
    for argument in sys.argv[2:]:
        workflow, exit_code = argument.rsplit("=", 1)
        counts, failed = count(data, workflow, int(exit_code))
        print("%s: %d passed, %d failed, %d skipped" % (workflow, counts["passed"], counts["failed"],
                                                         counts["skipped"]))
        failures += failed
        for key in total:
            total[key] += counts[key]
    for failure in failures:
        print("failed: " + failure)
    print("tests: %d passed, %d failed, %d skipped" % (total["passed"], total["failed"], total["skipped"]))
    return 1 if total["failed"] else 0


if __name__ == "__main__":
    sys.exit(main())
