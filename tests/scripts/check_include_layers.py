#!/usr/bin/env python3
"""Checks that the includes of source/ go one way between the layers listed in LAYERS below.

LAYERS is the one list of the layers (the README's "Layout" points here).

Every .h and .cpp under source/ belongs to one layer (by folder, a few files by name); a file may
include files of its own layer and of layers below it. An include of a higher layer fails the check
with the file, the line and both layers, unless the edge is one of ALLOWED_UPWARD below.

A layer may name the layers its files include instead (its allow-list): then a file of it may
include files of those layers only, and nothing else in quotes (a generated header, a file outside
source/). The pixel module is held so to itself, the processor's features and JUCE.

    python3 tests/scripts/check_include_layers.py [repository root]
"""

import fnmatch
import os
import re
import sys

# The layers from the bottom up. Each is (name, patterns) or (name, patterns, allow-list); a file
# takes the layer of the longest pattern that matches its path below source/ (so a file named here
# outranks its folder).
LAYERS = [
    # What the program asks of the processor it runs on, below everything that has vector loops.
    ("platform", ["platform/*"], ["platform"]),
    ("foundation", [
        "analysis/*", "parameters/*", "dsp/*", "ui/locale/*", "demo/*",
        # The folder layer: any layer may name the product's folders.
        "processor/PathConstants.*", "processor/ManualFileNames.*", "processor/LoginHomeProvider.h",
        "processor/SystemLoginHomeProvider.*",
    ]),
    ("services", ["services/*"]),
    ("engine", [
        # ui/graphs' engine and layout core: everything there but the views named under "views".
        "ui/graphs/*", "migrations/*",
    ]),
    # The processor and the presets, with the seams through which the editor reaches the standalone
    # application without naming it: processor/MuteInputSource (the input mute, which the main
    # window implements and publishes) and processor/AudioSettingsDialogController (the audio
    # settings dialog, whose factory the application installs), both absent in the plug-in.
    ("model", ["processor/*", "presets/*"]),
    # The rest of standalone/: main window, plug-in holder, state files, system volume.
    ("standalone host", ["standalone/*"]),
    ("theme", ["theme/*"]),
    # The pixel module: what writes pixels itself, below every component that draws with it. It
    # includes nothing of the program but the processor's features, so it builds with JUCE alone.
    ("raster", ["ui/raster/*"], ["platform", "raster"]),
    ("widgets", ["ui/widgets/*"]),
    ("backgrounds", ["ui/backgrounds/*"]),
    ("views", [
        "ui/*",
        "ui/graphs/spectrum/*", "ui/graphs/stereo/*", "ui/graphs/windows/*",
        "ui/graphs/GraphPanel*", "ui/graphs/GraphTile.*", "ui/graphs/GraphSelectorBar.*", "ui/graphs/GraphInspectorPanel.*",
        "ui/graphs/ColumnResizeDividerComponent.*", "ui/graphs/ChildWindowHelper.*",
        "theme/ColorPanel*",
        "services/UpdateDialog.*", "services/VersionManager.*",
        "migrations/MigrationDialog.*",
        "standalone/AudioSettingsDrawerPanel.*", "standalone/CompactAudioSettingsPanel.*",
        "standalone/NativeAudioSettingsDialog.*", "standalone/AudioSelectorLookAndFeel.*",
    ]),
    ("editor", ["ui/editor/*"]),
    ("application", [
        "standalone/CustomStandaloneFilterApp.*",
        # The processor creates its editor (createEditor) and owns the detached graph windows.
        "processor/VESKLimiterAudioProcessor.cpp", "processor/VESKLimiterAudioProcessorWindows.cpp",
    ]),
]

# Includes of a higher layer that stay, as (including file, included file): reason. None at
# present; an entry that is no longer needed fails the check, so the list cannot go stale.
ALLOWED_UPWARD = {
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


NAMES = [layer[0] for layer in LAYERS]


def allowed_of(index):
    """The layers a layer's files may include, or None for its own and those below it."""
    return LAYERS[index][2] if len(LAYERS[index]) > 2 else None


def layer_of(path):
    best, best_length = None, -1
    for index, layer in enumerate(LAYERS):
        for pattern in layer[1]:
            if fnmatch.fnmatchcase(path, pattern) and len(pattern) > best_length:
                best, best_length = index, len(pattern)
    return best


def check(root):
    """The faults of the tree at root, and how many files were read."""
    source = os.path.join(root, "source")
    faults, used = [], set()
    files = 0

    for index in range(len(LAYERS)):
        for name in allowed_of(index) or []:
            if name not in NAMES:
                faults.append(f"layer {NAMES[index]} allows {name}, which is no layer of LAYERS")

    for folder, _, names in sorted(os.walk(source)):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            files += 1
            path = os.path.relpath(os.path.join(folder, name), source).replace(os.sep, "/")
            own = layer_of(path)
            if own is None:
                faults.append(f"{path}: in no layer (add its folder to LAYERS)")
                continue
            allowed = allowed_of(own)
            with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if match is None:
                        continue
                    target = match.group(1)
                    if not os.path.isfile(os.path.join(source, target)):
                        if allowed is not None:
                            faults.append(f"{path}:{number}: includes {target}, which is no file of source/ "
                                          f"({NAMES[own]} includes only {', '.join(allowed)} and JUCE)")
                        continue  # JUCE's, generated (BinaryData.h) or system headers
                    other = layer_of(target)
                    if other is None:
                        continue
                    if allowed is not None and NAMES[other] not in allowed:
                        faults.append(f"{path}:{number}: includes {target} ({NAMES[other]}) "
                                      f"from {NAMES[own]}, which includes only {', '.join(allowed)} and JUCE")
                        continue
                    if other <= own:
                        continue
                    if (path, target) in ALLOWED_UPWARD:
                        used.add((path, target))
                        continue
                    faults.append(f"{path}:{number}: includes {target} ({NAMES[other]}) "
                                  f"from {NAMES[own]}, a lower layer")

    for stale in sorted(set(ALLOWED_UPWARD) - used):
        faults.append(f"allowed upward include no longer present (remove it from the list): {stale[0]} -> {stale[1]}")

    if files == 0:
        faults.append(f"no sources found under {source}")

    return faults, files


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
    faults, files = check(root)

    if faults:
        print("include layers: includes against the order of LAYERS in tests/scripts/check_include_layers.py:",
              file=sys.stderr)
        for fault in faults:
            print("    " + fault, file=sys.stderr)
        return 1

    print(f"include layers: {files} files keep the layer order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
