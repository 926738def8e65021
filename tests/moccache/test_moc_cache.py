#!/usr/bin/python3
"""moc's cache (cmake/moc_cache.py) against the real moc: a clone of a checkout in another
folder gets moc's own output for that folder without moc running, a changed header runs
moc again, a failure is passed on and never kept, and the cache stays out of the way when
it is turned off or the call is not the plain one the build makes.

    test_moc_cache.py --moc <moc> --cache-script <moc_cache.py>
"""
import argparse
import json
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import unittest
import zlib

MOC = CACHE_SCRIPT = None

WIDGET = """#pragma once
#include "Base.h"
#include <QObject>

class Widget : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE int answer() const { return 42; }
signals:
    void BASE_SIGNAL();
};
"""


class MocCache(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="moc-cache-test.")
        self.addCleanup(shutil.rmtree, self.folder)
        # A stand-in moc that counts its calls, so that a hit shows as no call.
        self.calls = os.path.join(self.folder, "calls")
        self.moc = os.path.join(self.folder, "moc")
        with open(self.moc, "w") as script:
            script.write(f"#!/bin/sh\necho call >> '{self.calls}'\nexec '{MOC}' \"$@\"\n")
        os.chmod(self.moc, 0o755)
        self.environment = dict(os.environ, VANDREL_MOC_CACHE_DIR=os.path.join(self.folder, "cache"))
        self.environment.pop("CCACHE_DISABLE", None)

    def checkout(self, name, base_signal="changed", widget=WIDGET):
        root = os.path.join(self.folder, name)
        os.makedirs(os.path.join(root, "src"))
        os.makedirs(os.path.join(root, "build", "autogen"))
        self.write(root, "src/Base.h", f"#pragma once\n#define BASE_SIGNAL {base_signal}\n")
        self.write(root, "src/Widget.h", widget)
        return root

    @staticmethod
    def write(root, path, text):
        with open(os.path.join(root, path), "w") as file:
            file.write(text)

    @staticmethod
    def read(path):
        with open(path, "rb") as file:
            return file.read()

    def moc_arguments(self, root, output="build/autogen/moc_Widget.cpp"):
        return [f"-I{root}/src", "--output-dep-file", "-o", os.path.join(root, output),
                os.path.join(root, "src", "Widget.h")]

    def cached(self, root, arguments=None, **environment):
        command = [sys.executable, "-B", CACHE_SCRIPT, "--moc", self.moc, "--base", root, "--"]
        return subprocess.run(command + (arguments or self.moc_arguments(root)),
                              env=dict(self.environment, **environment), capture_output=True,
                              preexec_fn=self.limit_memory)

    @staticmethod
    def limit_memory():
        """A cache that read a stray file as a record could ask for gigabytes: 2 GB at most."""
        resource.setrlimit(resource.RLIMIT_AS, (2 << 30, 2 << 30))

    def moc_calls(self):
        return len(self.read(self.calls).splitlines()) if os.path.exists(self.calls) else 0

    def plain_moc_output(self, root):
        """What moc itself writes for the checkout, into another file of its build folder."""
        arguments = self.moc_arguments(root, "build/autogen/plain_moc_Widget.cpp")
        subprocess.run([MOC] + arguments, check=True)
        output = arguments[3]
        return self.read(output), self.read(output + ".d").replace(b"plain_moc_Widget", b"moc_Widget")

    def test_a_clone_in_another_folder_gets_mocs_output_for_its_own_folder(self):
        first, second = self.checkout("first"), self.checkout("second-clone")
        self.assertEqual(self.cached(first).returncode, 0)
        self.assertEqual(self.moc_calls(), 1)

        done = self.cached(second)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(self.moc_calls(), 1, "the clone's moc run should have come from the cache")
        output, dependencies = self.plain_moc_output(second)
        self.assertEqual(self.read(f"{second}/build/autogen/moc_Widget.cpp"), output)
        self.assertEqual(self.read(f"{second}/build/autogen/moc_Widget.cpp.d"), dependencies)
        self.assertIn(f"{second}/src/Base.h".encode(), dependencies)
        self.assertNotIn(first.encode(), dependencies)

    def test_a_changed_header_runs_moc_again(self):
        first = self.checkout("first", base_signal="changed")
        second = self.checkout("second", base_signal="renamed")
        self.cached(first)
        done = self.cached(second)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(self.moc_calls(), 2)
        output = self.read(f"{second}/build/autogen/moc_Widget.cpp")
        self.assertIn(b"renamed", output)
        self.assertNotIn(b'"changed"', output)
        # Both results are kept: the first checkout hits again.
        self.cached(first)
        self.assertEqual(self.moc_calls(), 2)

    def test_a_stray_or_damaged_file_in_the_cache_is_passed_over(self):
        root = self.checkout("first")
        self.cached(root)
        expected = self.read(f"{root}/build/autogen/moc_Widget.cpp")
        # What an earlier way of storing wrote (compressed JSON), then a record cut short.
        stray = zlib.compress(json.dumps([{"files": [["a", "b"]], "result": "c"}]).encode())
        for damage, calls in ((lambda data: stray, 2), (lambda data: data[:-7], 3)):
            for folder, _, names in os.walk(os.path.join(self.folder, "cache", "keys")):
                for name in names:
                    path = os.path.join(folder, name)
                    data = self.read(path)
                    with open(path, "wb") as file:
                        file.write(damage(data))
            done = self.cached(root)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertEqual(self.moc_calls(), calls)
            self.assertEqual(self.read(f"{root}/build/autogen/moc_Widget.cpp"), expected)

    def test_a_failing_moc_is_passed_on_and_not_kept(self):
        broken = self.checkout("broken", widget="#include <QObject>\nclass Widget : public QObject {\n    Q_OBJECT\n    Q_PROPERTY(int)\n};\n")
        for calls in (1, 2):
            done = self.cached(broken)
            self.assertNotEqual(done.returncode, 0)
            self.assertIn(b"Widget.h:4:1: error: Parse error", done.stderr)
            self.assertEqual(self.moc_calls(), calls)

    def test_moc_runs_every_time_when_the_cache_is_off_or_the_call_is_not_the_plain_one(self):
        root = self.checkout("first")
        self.cached(root, CCACHE_DISABLE="1")
        self.cached(root, CCACHE_DISABLE="1")
        self.assertEqual(self.moc_calls(), 2)
        preprocess = ["-E", f"-I{root}/src", os.path.join(root, "src", "Widget.h")]
        for calls in (3, 4):
            done = self.cached(root, preprocess)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertIn(b"class Widget", done.stdout)
            self.assertEqual(self.moc_calls(), calls)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--moc", required=True)
    parser.add_argument("--cache-script", required=True)
    options, rest = parser.parse_known_args()
    MOC, CACHE_SCRIPT = options.moc, options.cache_script
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
