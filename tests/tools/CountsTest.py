#!/usr/bin/env python3
"""The test command's counting: tools/test-summary.py over CTest's JUnit files and tools/gtest-results.py
over GoogleTest's XML results. A fault here would let a failure pass as success."""

import importlib.util
import os
import shutil
import sys
import tempfile
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")


def load(name):
    spec = importlib.util.spec_from_file_location(name.replace("-", "_"), os.path.join(TOOLS, name + ".py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


summary = load("test-summary")
gtest = load("gtest-results")

# CTest's JUnit cases as it writes them, and what the test command counts them as.
JUNIT_CASES = [
    ('<testcase name="a" status="run"/>', "passed"),
    ('<testcase name="a" status="fail"><failure message=""/></testcase>', "failed"),
    ('<testcase name="a" status="notrun"><skipped message="SKIP_RETURN_CODE=77"/></testcase>', "skipped"),
    ('<testcase name="a" status="notrun"><skipped message="SKIP_REGULAR_EXPRESSION_MATCHED"/></testcase>',
     "skipped"),
    ('<testcase name="a" status="notrun"><skipped message="Fixture dependency failed"/></testcase>', "failed"),
    ('<testcase name="a" status="notrun"/>', "failed"),
    ('<testcase name="a" status="disabled"/>', "skipped"),
]

GTEST_RESULTS = """<?xml version="1.0" encoding="UTF-8"?>
<testsuites tests="4" name="AllTests">
  <testsuite name="A" tests="3">
    <testcase name="ok" status="run" result="completed" classname="A"/>
    <testcase name="bad" status="run" result="completed" classname="A"><failure message="x">x</failure></testcase>
    <testcase name="skip" status="run" result="skipped" classname="A"><skipped message="why"/></testcase>
  </testsuite>
  <testsuite name="Seeds/B" tests="1">
    <testcase name="fails/0" status="run" result="completed" classname="Seeds/B"><failure message="y"/></testcase>
  </testsuite>
</testsuites>
"""


class Folder(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder, True)

    def write(self, name, text):
        path = os.path.join(self.folder, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path


class TestSummary(Folder):
    def presets(self, junit):
        return {"testPresets": [{"name": "base", "hidden": True, "output": {"outputJUnitFile": junit}},
                                {"name": "t", "inherits": "base"}],
                "workflowPresets": [{"name": "w", "steps": [{"type": "configure", "name": "c"},
                                                            {"type": "test", "name": "t"}]}]}

    def test_each_kind_of_case_is_counted_as_ctest_counts_it(self):
        for case, expected in JUNIT_CASES:
            with self.subTest(case=case):
                junit = self.write("junit.xml", "<testsuite>%s</testsuite>" % case)
                counts, failures = summary.count(self.presets(junit), "w", 1 if expected == "failed" else 0)
                self.assertEqual(counts[expected], 1)
                self.assertEqual(sum(counts.values()), 1)
                self.assertEqual(len(failures), 1 if expected == "failed" else 0)

    def test_a_workflow_without_results_is_a_failure(self):
        counts, failures = summary.count(self.presets(os.path.join(self.folder, "none.xml")), "w", 1)
        self.assertEqual(counts, {"passed": 0, "failed": 1, "skipped": 0})
        self.assertEqual(len(failures), 1)

    def test_a_failed_workflow_whose_cases_all_passed_is_a_failure(self):
        junit = self.write("junit.xml", '<testsuite><testcase name="a" status="run"/></testsuite>')
        counts, _ = summary.count(self.presets(junit), "w", 2)
        self.assertEqual(counts, {"passed": 1, "failed": 1, "skipped": 0})

    def test_the_junit_file_is_found_through_the_preset_it_inherits(self):
        data = self.presets("${sourceDir}/build/logs/junit-${presetName}.xml")
        self.assertEqual(summary.junit_files(data, "w"), [os.path.join(summary.ROOT, "build/logs/junit-t.xml")])


class GTestResults(Folder):
    def test_each_case_reports_its_own_result(self):
        results = self.write("results.xml", GTEST_RESULTS)
        for name, code in [("A.ok", 0), ("A.bad", 1), ("A.skip", gtest.SKIPPED), ("Seeds/B.fails/0", 1),
                           ("A.missing", 1)]:
            with self.subTest(name=name):
                self.assertEqual(gtest.case_result(results, name), code)

    def test_a_complete_run_passes_even_with_failing_cases(self):
        results = self.write("results.xml", GTEST_RESULTS)
        self.assertEqual(gtest.check(results, 1, ""), 0)
        self.assertEqual(gtest.check(results, 1, "A.*"), 0)

    def test_an_incomplete_or_unexplained_run_fails(self):
        passing = self.write("passing.xml", '<testsuites><testsuite name="A">'
                             '<testcase name="ok" status="run" result="completed" classname="A"/>'
                             '</testsuite></testsuites>')
        for path, exit_code, pattern in [(os.path.join(self.folder, "none.xml"), 0, ""),
                                         (self.write("empty.xml", "<testsuites/>"), 0, ""),
                                         (self.write("cut.xml", "<testsuites><testsuite"), 0, ""),
                                         (passing, 3, ""),
                                         (passing, 0, "A.*:Other.*")]:
            with self.subTest(path=path, exit_code=exit_code, pattern=pattern):
                self.assertEqual(gtest.check(path, exit_code, pattern), 1)

    def test_a_suite_named_in_the_filter_needs_a_passing_case(self):
        results = self.write("results.xml", GTEST_RESULTS)
        self.assertEqual(gtest.check(results, 1, "Seeds/B.*"), 1)


if __name__ == "__main__":
    sys.exit(unittest.main(verbosity=1))
