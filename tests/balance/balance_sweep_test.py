#!/usr/bin/env python3
"""scripts/balance on a small sweep: every chart in one offline file, both configs side by side, and the runs
that break a promise or do not finish listed with the command that plays them again.

  balance_sweep_test.py RUNNER   (ctest passes the built brasshall-sim)
"""
import os
import re
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BALANCE = os.path.join(ROOT, "scripts", "balance")
SIM = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else os.environ.get("BRASSHALL_SIM", "")

CHARTS = [
    "Cash at each day&#x27;s closing, and the day&#x27;s profit",
    "Where the cash comes from (above zero) and where it goes (below zero)",
    "Customers per day: arrived, served and angered",
    "How dirty the hall is at closing",
    "Broken stations at closing, and repairs",
    "The day each licence, hire and level is reached",
]


def balance(*args):
    return subprocess.run([BALANCE, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=240)


class BalanceSweepTest(unittest.TestCase):
    def setUp(self):
        self.assertTrue(SIM and os.access(SIM, os.X_OK), "give the runner's path")
        self.tmp = tempfile.TemporaryDirectory(prefix="brasshall-balance-test-")
        self.dir = self.tmp.name

    def tearDown(self):
        self.tmp.cleanup()

    def read_report(self):
        with open(os.path.join(self.dir, "report.html")) as f:
            return f.read()

    def test_a_small_sweep_with_a_second_config_charts_both_offline(self):
        other = os.path.join(self.dir, "busier.json")
        with open(other, "w") as f:
            f.write('{"CustomerDelay": "10"}')
        r = balance("--seeds", "1-3", "--days", "3", "--jobs", "3", "--sim", SIM, "--compare", other, "--out",
                    self.dir)
        # 1 when a run broke a promise: the game's finding, not the sweep's failure.
        self.assertIn(r.returncode, (0, 1), r.stdout + r.stderr)
        self.assertIn("1/6 runs", r.stderr, "the progress counts the runs")
        self.assertIn("6/6 runs", r.stderr)
        page = self.read_report()
        for title in CHARTS:
            self.assertIn(f"<h2>{title}</h2>", page)
        # One picture per chart, each with both configs' panels; nothing is fetched from elsewhere.
        self.assertEqual(page.count("src='data:image/png;base64,"), len(CHARTS))
        self.assertNotRegex(page, r"(src|href)=['\"]?(https?:)?//")
        self.assertIn("6 of 6", page)
        self.assertIn("busier.json", page)
        self.assertIn("<h2>Broken promises and runs that did not finish</h2>", page)
        if r.returncode == 1:
            self.assertIn(f"--remote-config {other}", page, "a finding's command names its config")

    def test_broken_promises_and_unfinished_runs_are_listed_with_their_command(self):
        # A runner that plays the real one and then, for seed 2, reports a broken promise with exit status 3,
        # and for seed 3 dies after its first day.
        fake = os.path.join(self.dir, "fake-sim")
        with open(fake, "w") as f:
            f.write(f"""#!/bin/sh
seed=$(echo "$@" | sed 's/.*--seed \\([0-9]*\\).*/\\1/')
if [ "$seed" = 3 ]; then
  "{SIM}" "$@" | head -n 2
  kill -ABRT $$
fi
"{SIM}" "$@" || exit $?
if [ "$seed" = 2 ]; then echo "broken: a planted promise"; exit 3; fi
""")
        os.chmod(fake, 0o755)
        r = balance("--seeds", "1-3", "--days", "2", "--sim", fake, "--out", self.dir)
        self.assertEqual(r.returncode, 1, "a sweep with findings fails: " + r.stdout + r.stderr)
        self.assertIn("3 runs, 2 finished, 1 broken promises", r.stdout)
        page = self.read_report()
        self.assertIn("2 of 3", page)
        self.assertIn("a planted promise", page)
        self.assertIn("did not finish: killed by signal 6", page)
        # Each finding's command plays that seed again from a fresh save.
        commands = re.findall(r"<code>([^<]*)</code>", page)
        self.assertTrue(any("--seed 2 " in c and "--fresh" in c for c in commands), commands)
        self.assertTrue(any("--seed 3 " in c for c in commands), commands)
        self.assertFalse(any("--seed 1 " in c for c in commands), "seed 1 kept its promises")

    def test_a_bad_argument_is_refused_before_anything_runs(self):
        for args in (["--seeds", "5-1"], ["--days", "0"], ["--compare", "/nonexistent.json"]):
            r = balance(*args, "--sim", SIM, "--out", self.dir)
            self.assertEqual(r.returncode, 2, args)
            self.assertFalse(os.path.exists(os.path.join(self.dir, "report.html")), args)


if __name__ == "__main__":
    unittest.main()
