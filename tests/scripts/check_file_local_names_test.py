#!/usr/bin/env python3
"""Cases of check_file_local_names.py: which pairs of .cpp files of one folder collide."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # no cache beside the sources
import check_file_local_names as check  # noqa: E402

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_file_local_names.py")

# (what, first file, second file, the names that collide)
CASES = [
    ("constant in an anonymous namespace",
     "namespace { constexpr float ALPHA = 0.5f; }", "namespace\n{\nconstexpr float ALPHA = 0.4f;\n}", {"ALPHA"}),
    ("static function and static variable",
     "static int helper (int x) { return x; }\nstatic bool flag = false;",
     "static int helper (int y) { return y + 1; }\nstatic bool flag = true;", {"helper", "flag"}),
    ("const variables at namespace scope",
     "namespace A { const juce::Identifier ID (\"a\"); const char* const NAME = \"a\"; }",
     "namespace A { const juce::Identifier ID (\"b\"); const char* const NAME = \"b\"; }", {"A::ID", "A::NAME"}),
    ("the same name in different named namespaces",
     "namespace A { namespace { constexpr int N = 1; } }", "namespace B { namespace { constexpr int N = 1; } }", set()),
    ("types, later declarators and templates in anonymous namespaces",
     "namespace { struct Row { int a; };\nconstexpr int X = 1, Y = 2;\ntemplate <typename T> T twice (T v) { return v + v; } }",
     "namespace { class Row final : public Base {};\nconstexpr int Y = 3;\ntemplate <typename T> T twice (T v) { return v; } }",
     {"Row", "Y", "twice"}),
    ("aliases of the same thing, and of different things",
     "namespace { using Same = juce::Colour; using Other = int; }\nnamespace T = TemplateConstantsV2;",
     "namespace { using Same = ::juce::Colour; using Other = float; }\nnamespace T = TemplateConstantsV2;",
     {"Other"}),
    ("macros the files keep, not those they undefine",
     "#define KEPT 1\n#define DROPPED 2\n#undef DROPPED", "#define KEPT 1\n#define DROPPED 3\n#undef DROPPED", {"#define::KEPT"}),
    ("names with external linkage, members and locals",
     "const juce::String& names() { static const juce::String n; return n; }\nint counter = 0;\n"
     "namespace { void Helper::run() { static int calls = 0; } }\nFoo::Foo() : a (1), b { 2 } { const int local = 3; }",
     "const juce::String& names() { static const juce::String n; return n; }\nint counter = 0;\n"
     "namespace { void Helper::run() { static int calls = 0; } }\nFoo::Foo() : a (1), b { 2 } { const int local = 3; }",
     set()),
    ("declarations after a constructor with brace initialisers are still seen",
     "Foo::Foo() : a { 1 }, b { 2 } {}\nstatic int after = 0;", "static int after = 1;", {"after"}),
    ("text in comments and strings is no declaration",
     "// static int commented = 0;\nconst char* const TEXT = \"static int quoted = 0; }\";",
     "/* static int commented = 1; */\nconst char* text = R\"(static int quoted = 1;)\";", set()),
    ("macro invocations at namespace scope",
     "namespace { TEST (Suite, Case) { EXPECT_TRUE (true); } }", "namespace { TEST (Suite, Other) {} }", set()),
]


class FileLocalNames(unittest.TestCase):
    def test_cases(self):
        for what, first, second, expected in CASES:
            with self.subTest(what):
                collisions = set()
                a, b = check.file_local_names(first), check.file_local_names(second)
                for key in a.keys() & b.keys():
                    if a[key] is None or a[key] != b[key]:
                        collisions.add((key[0] + "::" if key[0] else "") + key[1])
                self.assertEqual(collisions, expected)

    def test_the_script_names_the_folder_the_name_and_both_files(self):
        with tempfile.TemporaryDirectory() as root:
            folder = os.path.join(root, "source", "ui", "widgets")
            os.makedirs(folder)
            for name in ("CaptionLabel.cpp", "DialogPill.cpp"):
                with open(os.path.join(folder, name), "w", encoding="utf-8") as out:
                    out.write("namespace\n{\nconstexpr float DISABLED_TEXT_ALPHA = 0.5f;\n}\n")
            with open(os.path.join(root, "source", "Other.cpp"), "w", encoding="utf-8") as out:
                out.write("namespace { constexpr float DISABLED_TEXT_ALPHA = 0.5f; }\n")

            result = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
            self.assertEqual(result.returncode, 1)
            self.assertIn(os.path.join("source", "ui", "widgets") + ": DISABLED_TEXT_ALPHA is file-local in "
                          "CaptionLabel.cpp and DialogPill.cpp", result.stdout)
            self.assertNotIn("Other.cpp", result.stdout)  # another folder


if __name__ == "__main__":
    unittest.main()
