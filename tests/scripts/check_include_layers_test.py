#!/usr/bin/env python3
"""Cases of check_include_layers.py: which includes the layer order and the allow-lists refuse."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_include_layers.py")

# Files every case starts from: one of each layer the cases name.
BASE = {
    "platform/CpuFeatures.h": "",
    "theme/Palette.h": "",
    "ui/raster/PixelBlend.h": "",
    "ui/widgets/Knob.h": "",
}

# (what, the file written, what it holds, the faults the script prints: none when it passes)
CASES = [
    ("the pixel module includes itself, the processor's features and JUCE",
     "ui/raster/Blit.cpp",
     '#include "ui/raster/PixelBlend.h"\n#include "platform/CpuFeatures.h"\n#include <juce_graphics/juce_graphics.h>\n',
     []),
    ("the pixel module includes a lower layer its allow-list leaves out",
     "ui/raster/Blit.cpp", '#include "ui/raster/PixelBlend.h"\n#include "theme/Palette.h"\n',
     ["ui/raster/Blit.cpp:2: includes theme/Palette.h (theme) from raster, which includes only platform, raster and JUCE"]),
    ("the pixel module includes a higher layer",
     "ui/raster/Blit.cpp", '#include "ui/widgets/Knob.h"\n',
     ["ui/raster/Blit.cpp:1: includes ui/widgets/Knob.h (widgets) from raster, which includes only platform, raster and JUCE"]),
    ("the pixel module includes a header that is no file of source/",
     "ui/raster/Blit.cpp", '#include "BinaryData.h"\n',
     ["ui/raster/Blit.cpp:1: includes BinaryData.h, which is no file of source/ (raster includes only platform, raster and JUCE)"]),
    ("a layer without an allow-list includes the layers below it and a generated header",
     "ui/widgets/Slider.cpp",
     '#include "ui/widgets/Knob.h"\n#include "ui/raster/PixelBlend.h"\n#include "theme/Palette.h"\n#include "BinaryData.h"\n',
     []),
    ("a layer includes a higher one",
     "theme/Colours.cpp", '#include "ui/widgets/Knob.h"\n',
     ["theme/Colours.cpp:1: includes ui/widgets/Knob.h (widgets) from theme, a lower layer"]),
    ("the processor's features include nothing above them",
     "platform/CpuFeatures.cpp", '#include "platform/CpuFeatures.h"\n#include "ui/raster/PixelBlend.h"\n',
     ["platform/CpuFeatures.cpp:2: includes ui/raster/PixelBlend.h (raster) from platform, which includes only platform and JUCE"]),
    ("a file in a folder of no layer",
     "elsewhere/Thing.cpp", "", ["elsewhere/Thing.cpp: in no layer (add its folder to LAYERS)"]),
]


class IncludeLayers(unittest.TestCase):
    def test_cases(self):
        for what, name, text, faults in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                for path, content in {**BASE, name: text}.items():
                    full = os.path.join(root, "source", path)
                    os.makedirs(os.path.dirname(full), exist_ok=True)
                    with open(full, "w", encoding="utf-8") as out:
                        out.write(content)

                result = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
                printed = [line.strip() for line in result.stderr.splitlines()[1:]]
                self.assertEqual(printed, faults)
                self.assertEqual(result.returncode, 1 if faults else 0)


if __name__ == "__main__":
    unittest.main()
