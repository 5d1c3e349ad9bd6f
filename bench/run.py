#!/usr/bin/env python3
"""Runs every benchmark of dravel and prints one table (`make bench`).

  bench/run.py [--build DIR] [--quick]

Figures, each against its budget where it has one:
  - GUI logic alone, against the silent stand-in of the graphics library
    (tests/perf/standin.cpp): instructions per call counted by callgrind
    (repeatable), as (total(N2) - total(N1)) / (N2 - N1) over two runs of the
    driver gui_icount; time per call from Google Benchmark (gui_bench), the
    median of repeated runs (noisy on a shared machine);
  - the real path, in the real dravel in a window under Xvfb, counted by
    callgrind (bench/realpath.lua with the C helper bench/frames.c): a button
    and labels as whole calls, raylib's work included; a frame of 1000 mixed
    controls through the GUI against the same primitives issued one by one
    from C through DrawRectangle and DrawTextCodepoint; and the instructions
    of the GUI's own code in that frame; every one of these split by where its
    instructions run (the GUI's code, raylib's per-vertex calls, raylib's
    other code, the flush with the GL driver under it), the budgets counting
    everything but the flush, which is reported apart;
  - the peer GUI (Dear ImGui, Debian's libimgui-dev) on the same three cases,
    drawn through a minimal renderer on raylib's GL layer (bench/peer_imgui.cpp),
    counted by callgrind: its own code (the building of its vertices), its
    submission through rlgl and the flush apart; dravel's figures as ratios
    of them, and the scene frame's budget is the peer's vertex building;
  - start-up (hyperfine) and peak RSS (/usr/bin/time) of dravel against
    plain luajit on a script that returns at once, and the start-up of that
    script fused into a self-contained game against dravel running it.
The table also goes to DIR/bench/results.md.
"""
import argparse
import datetime
import json
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Budgets: instructions per call of a 10-glyph button, per extra glyph of a
# label, start-up and peak RSS ratios to luajit.
BUDGET_BUTTON = 1200
BUDGET_GLYPH = 40
BUDGET_STARTUP_RATIO = 1.15
BUDGET_RSS_RATIO = 1.5

BUTTON, LABEL10, LABEL20 = "GuiButton, 10-glyph label", "GuiLabel, 10 glyphs", "GuiLabel, 20 glyphs"
# Budgets of the calls whose cost grows with their text (instructions per call):
# linear in it, so that a cost that grows faster misses them.
BUDGET_TEXT = {
    "GuiTextBox, typing at the end of 100 B": 25_000,
    "GuiTextBox, typing at the end of 10 KB": 500_000,
    "GuiTextBox, typing at the end of 100 KB": 5_000_000,
    "GuiDrawText, 10 KB without spaces, word wrap": 700_000,
}


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, capture_output=True, text=True, **kw)


def cases(build):
    out = run([os.path.join(build, "bench", "gui_icount"), "--list"]).stdout
    return [(int(n), name) for n, name in (line.split("\t", 1) for line in out.splitlines())]


def instructions(build, index, n1, n2):
    """Instructions per call of case `index`, from two callgrind runs."""
    totals = []
    with tempfile.TemporaryDirectory() as tmp:
        for n in (n1, n2):
            out = os.path.join(tmp, f"callgrind.{n}")
            run(["valgrind", "--tool=callgrind", "--toggle-collect=bench_measured", f"--callgrind-out-file={out}",
                 os.path.join(build, "bench", "gui_icount"), str(index), str(n)])
            with open(out) as f:
                totals.append(int(re.search(r"^totals:\s+(\d+)", f.read(), re.M).group(1)))
    return (totals[1] - totals[0]) / (n2 - n1)


def times_per_call(build, quick):
    """Median CPU time per call in ns of every case, by name."""
    with tempfile.TemporaryDirectory() as tmp:
        report = os.path.join(tmp, "gui_bench.json")
        run([os.path.join(build, "bench", "gui_bench"), f"--benchmark_out={report}", "--benchmark_out_format=json",
             f"--benchmark_repetitions={3 if quick else 7}", "--benchmark_min_time=0.1",
             "--benchmark_report_aggregates_only=true"])
        with open(report) as f:
            results = json.load(f)["benchmarks"]
    medians = {}
    for b in results:
        if b.get("aggregate_name") == "median":
            scale = {"ns": 1, "us": 1e3, "ms": 1e6}[b["time_unit"]]
            medians[b["run_name"]] = b["cpu_time"] * scale
    return medians


def with_display(cmd):
    """`cmd` on an X server of its own (scripts/with-xvfb.sh), never the user's display."""
    return [os.path.join(ROOT, "scripts", "with-xvfb.sh")] + cmd


# ---------------------------------------------------------------- the real path
# Budgets, in instructions, each without the flush (raylib's upload of the
# batch and the GL driver's drawing, which a GPU does and Mesa's software
# rasteriser here does on the processor; reported on a row of its own): a
# whole GuiButton call with a 10-glyph label and each glyph of a label,
# raylib's work included; a frame of the 1000-control scene through the GUI,
# at most the peer GUI's own building of its vertices for the same scene
# (peer()); and the GUI's own code in that frame (4.5% above its count of
# 2,572,000 when it was set, so that a regression of a tenth of the GUI's own
# work shows).
BUDGET_REAL_BUTTON = 3000
BUDGET_REAL_GLYPH = 130
BUDGET_GUI_OWN_FRAME = 2_690_000
REAL_N1, REAL_N2 = 50, 250


# Where the instructions of a real-path profile run. The per-vertex calls are
# raylib's GL-layer functions a quad makes once per corner or once per quad
# to set a vertex's attributes; the flush is everything under
# rlDrawRenderBatch (raylib's upload of the batch and its draw calls, and all
# the GL driver does for them).
PER_VERTEX = ("rlVertex2f", "rlVertex3f", "rlTexCoord2f", "rlColor4ub", "rlNormal3f")
FLUSH = "rlDrawRenderBatch"
PARTS = ("gui", "vertex", "raylib", "flush", "helper")


def callgrind_profile(path):
    """One callgrind profile read whole: exclusive instructions per (object, source
    file, function), inclusive instructions per call site (caller's object, file and
    function, callee's object and function), and the total."""
    names, exclusive, calls = {}, {}, {}
    ob = fl = fn = None
    cob = cfn = None
    call = False

    def name(kind, rest):
        m = re.match(r"\((\d+)\)(?: (.*))?$", rest)
        if not m:
            return rest
        if m.group(2) is not None:
            names[(kind, m.group(1))] = m.group(2)
        return names.get((kind, m.group(1)), rest)

    total = None
    with open(path) as f:
        for line in f:
            line = line.rstrip("\n")
            if not line:
                continue
            if line[0].isdigit() or line[0] in "+-*":
                cost = int(line.split()[-1])
                if call:  # the inclusive cost of a call, counted again in the callee
                    key = (ob, fl, fn, cob or ob, cfn)
                    calls[key] = calls.get(key, 0) + cost
                    call, cob = False, None
                else:
                    exclusive[(ob, fl, fn)] = exclusive.get((ob, fl, fn), 0) + cost
                continue
            key, _, rest = line.partition("=")
            if key == "ob":
                ob = name("ob", rest)
            elif key == "fl":
                fl = name("fl", rest)
            elif key == "fn":
                fn = name("fn", rest)
            elif key in ("fi", "fe", "cfi", "cfl"):
                name("fl", rest)
            elif key == "cob":
                cob = name("ob", rest)
            elif key == "cfn":
                cfn = name("fn", rest)
            elif key == "calls":
                call = True
            elif key == "totals":
                total = int(rest.strip().split()[0])
    if total is None:
        total = sum(exclusive.values())
    return exclusive, calls, total


def split_profile(path):
    """A profile's instructions by where they run, exact (the parts add up to the total):
    gui     the functions whose source is in gui/, and the C library functions they call;
    vertex  raylib's per-vertex calls (PER_VERTEX);
    flush   everything under rlDrawRenderBatch, the GL driver included;
    helper  the loops of bench/frames.c;
    raylib  the rest: raylib's other functions (rlSetTexture, rlBegin, rlEnd,
            rlReserveQuads, rlEndQuads, rlCheckRenderBatchLimit, DrawRectangle,
            DrawTextCodepoint and what they call), outside the flush."""
    exclusive, calls, total = callgrind_profile(path)
    gui_dir = os.path.join(ROOT, "gui") + os.sep

    def in_gui(fl):
        return bool(fl) and gui_dir in fl

    parts = dict.fromkeys(PARTS, 0)
    parts["flush"] = sum(v for (_, _, _, _, cfn), v in calls.items() if cfn == FLUSH)
    for (ob, fl, fn), v in exclusive.items():
        if fn in PER_VERTEX:
            parts["vertex"] += v
        elif in_gui(fl):
            parts["gui"] += v
        elif ob and ob.endswith("libbench_frames.so"):
            parts["helper"] += v
    parts["gui"] += sum(v for (ob, fl, _, cob, _), v in calls.items() if in_gui(fl) and cob != ob)
    parts["raylib"] = total - sum(parts.values())
    parts["total"] = total
    parts["gui_functions"] = sum(v for (_, fl, _), v in exclusive.items() if in_gui(fl))
    return parts


def real_path(build, quick):
    """Instruction counts of the measured calls of bench/realpath.lua, in the real dravel
    under callgrind, each split by where it runs (split_profile)."""
    out_dir = os.path.join(build, "bench", "out")
    os.makedirs(out_dir, exist_ok=True)
    scene, primitives = os.path.join(out_dir, "scene.txt"), os.path.join(out_dir, "primitives.txt")
    run([os.path.join(build, "bench", "scene_capture"), scene, primitives])
    env = dict(os.environ, LUA_PATH=os.path.join(ROOT, "lua", "?.lua") + ";;")
    with tempfile.TemporaryDirectory() as tmp:
        profile = os.path.join(tmp, "callgrind.out")
        out = run(with_display(["valgrind", "--tool=callgrind", "--toggle-collect=bench_*",
                                f"--callgrind-out-file={profile}", os.path.join(build, "host", "dravel"),
                                os.path.join(ROOT, "bench", "realpath.lua"),
                                os.path.join(build, "bench", "libbench_frames.so"), scene, primitives,
                                str(REAL_N1), str(REAL_N2)]), env=env).stdout
        order = next(l for l in out.splitlines() if l.startswith("realpath order ")).split()[2:]
        counts = dict(re.findall(r"(\w+)=(\d+)", next(l for l in out.splitlines() if l.startswith("realpath controls"))))
        dumps = sorted((p for p in os.listdir(tmp) if re.fullmatch(r"callgrind\.out\.\d+", p)),
                       key=lambda p: int(p.rsplit(".", 1)[1]))
        if len(dumps) != len(order):
            sys.exit(f"bench: {len(dumps)} profiles for {len(order)} measured calls")
        splits = {}
        for call, dump in zip(order, dumps):  # the second pass overwrites the first
            splits[call] = split_profile(os.path.join(tmp, dump))

    def per(name):
        return {k: (splits[f"{name}:{REAL_N2}"][k] - splits[f"{name}:{REAL_N1}"][k]) / (REAL_N2 - REAL_N1)
                for k in splits[f"{name}:{REAL_N1}"]}

    parts = {"button": per("button"), "label10": per("label10"), "label20": per("label20"),
             "gui_frame": splits["gui_frame:1"], "raw_frame": splits["raw_frame:1"]}
    parts["glyph"] = {k: (parts["label20"][k] - parts["label10"][k]) / 10 for k in parts["label10"]}
    for p in parts.values():
        p["cpu"] = p["total"] - p["flush"]
    result = {name: parts[name]["cpu"] for name in parts}
    result["flush"] = {name: parts[name]["flush"] for name in parts}
    result["ratio"] = result["gui_frame"] / result["raw_frame"]
    result["gui_own"] = parts["gui_frame"]["gui_functions"]
    result["parts"] = parts
    result.update({k: int(v) for k, v in counts.items()})
    return result


def real_path_lines(real, peer):
    """The real-path table with its budgets, the split of its figures by where they run,
    and the peer's figures beside them."""
    own_budget = (f"≤ {BUDGET_GUI_OWN_FRAME:,}: {verdict(real['gui_own'], BUDGET_GUI_OWN_FRAME)}"
                  if BUDGET_GUI_OWN_FRAME else "")
    frame_budget = peer["scene"]["build"]
    flush = real["flush"]
    lines = ["| real path, in dravel under Xvfb (callgrind), without the flush | instructions | budget |",
             "|---|---:|---|",
             f"| GuiButton, 10-glyph label, whole call with raylib's work | {real['button']:,.0f} "
             f"| ≤ {BUDGET_REAL_BUTTON:,}: {verdict(real['button'], BUDGET_REAL_BUTTON)} |",
             f"| GuiLabel, 10 glyphs, whole call | {real['label10']:,.0f} | |",
             f"| GuiLabel, 20 glyphs, whole call | {real['label20']:,.0f} | |",
             f"| each glyph of a label, submission included (20 against 10 glyphs) | {real['glyph']:,.1f} "
             f"| ≤ {BUDGET_REAL_GLYPH}: {verdict(real['glyph'], BUDGET_REAL_GLYPH)} |",
             f"| a frame of {real['controls']} controls through the GUI ({real['rectangles']} rectangles, "
             f"{real['glyphs']} glyphs) | {real['gui_frame']:,.0f} "
             f"| ≤ the peer's vertex building, {frame_budget:,.0f}: {verdict(real['gui_frame'], frame_budget)} |",
             f"| the same primitives through DrawRectangle and DrawTextCodepoint from C | {real['raw_frame']:,.0f} | |",
             f"| ratio GUI / raw | {real['ratio']:.3f} | |",
             f"| the GUI's own code in that frame (functions of gui/) | {real['gui_own']:,} | {own_budget} |",
             f"| the flush, apart: rlDrawRenderBatch and the GL driver (Mesa's software rasteriser) under it, "
             f"in the scene frame through the GUI / through raylib's functions "
             f"| {flush['gui_frame']:,.0f} / {flush['raw_frame']:,.0f} | (none) |"]
    return lines + [""] + split_lines(real) + [""] + peer_lines(real, peer)


PART_NAMES = {
    "gui": "the GUI's code (functions of gui/, with the C library functions they call)",
    "vertex": "raylib's per-vertex calls (rlVertex2f, rlVertex3f, rlTexCoord2f, rlColor4ub, rlNormal3f)",
    "raylib": "raylib's other code outside the flush",
    "flush": "the flush: rlDrawRenderBatch and the GL driver (Mesa) under it",
    "helper": "the benchmark's own loops (bench/frames.c)",
}


def split_lines(real):
    """Each real-path figure split by where its instructions run (split_profile)."""
    p = real["parts"]
    columns = (("gui_frame", "scene frame through the GUI", ",.0f"), ("raw_frame", "the same through raylib", ",.0f"),
               ("button", "GuiButton, per call", ",.0f"), ("glyph", "each glyph of a label", ",.1f"))
    lines = ["| where the instructions run (callgrind, by function) | "
             + " | ".join(title for _, title, _ in columns) + " |",
             "|---|" + "---:|" * len(columns)]
    for part in PARTS:
        lines.append(f"| {PART_NAMES[part]} | " + " | ".join(format(p[c][part], f) for c, _, f in columns) + " |")
    lines.append("| total | " + " | ".join(format(p[c]["total"], f) for c, _, f in columns) + " |")
    vertices = 4 * (real["rectangles"] + real["glyphs"])
    lines += ["", f"raylib's per-vertex calls cost {p['gui_frame']['vertex'] / vertices:,.1f} instructions a vertex "
              f"in the scene frame through the GUI ({vertices:,} vertices) and "
              f"{p['raw_frame']['vertex'] / vertices:,.1f} through raylib's functions."]
    return lines


# ------------------------------------------------------------------ the peer GUI
PEER_N1, PEER_N2 = REAL_N1, REAL_N2


def peer(build):
    """Dear ImGui (Debian's libimgui-dev) on the same three cases, through a minimal renderer on
    raylib's GL layer (bench/peer_imgui.cpp), under callgrind: per case its own code (NewFrame,
    the controls, Render: the building of its vertices), its submission through rlgl's
    per-vertex calls, and the flush (everything under rlDrawRenderBatch, wherever it is called)."""
    program = os.path.join(build, "bench", "peer_imgui")
    if not os.path.exists(program):
        sys.exit("bench: bench/peer_imgui was not built: libimgui-dev is missing (scripts/bootstrap.sh installs it)")
    scene = os.path.join(build, "bench", "out", "scene.txt")
    with tempfile.TemporaryDirectory() as tmp:
        profile = os.path.join(tmp, "callgrind.out")
        out = run(with_display(["valgrind", "--tool=callgrind", "--toggle-collect=bench_peer_*",
                                f"--callgrind-out-file={profile}", program, scene,
                                str(PEER_N1), str(PEER_N2)])).stdout
        order = next(l for l in out.splitlines() if l.startswith("peer order ")).split()[2:]
        counts = dict(re.findall(r"(\w+)=(\d+)", next(l for l in out.splitlines() if l.startswith("peer scene"))))
        dumps = sorted((p for p in os.listdir(tmp) if re.fullmatch(r"callgrind\.out\.\d+", p)),
                       key=lambda p: int(p.rsplit(".", 1)[1]))
        if len(dumps) < len(order):
            sys.exit(f"bench: {len(dumps)} profiles for {len(order)} measured parts of peer_imgui")
        figures = {}
        # The warm-up frames' profiles come first, then two passes: the second counts.
        second = order[len(order) // 2:]
        for part, dump in zip(second, dumps[-len(second):]):
            _, calls, total = callgrind_profile(os.path.join(tmp, dump))
            flush = sum(v for (_, _, _, _, cfn), v in calls.items() if cfn == FLUSH)
            case, n, kind = part.split(":")
            f = figures.setdefault(f"{case}:{n}", {"build": 0, "submit": 0, "flush": 0})
            f["flush"] += flush
            f[kind if kind != "flush" else "submit"] += total - flush
    result = {}
    for case in ("button", "label10", "label20"):
        a, b = figures[f"{case}:{PEER_N1}"], figures[f"{case}:{PEER_N2}"]
        result[case] = {k: (b[k] - a[k]) / (PEER_N2 - PEER_N1) for k in a}
    result["glyph"] = {k: (result["label20"][k] - result["label10"][k]) / 10 for k in result["label10"]}
    result["scene"] = figures["scene:1"]
    result.update({k: int(v) for k, v in counts.items()})
    return result


def peer_lines(real, peer):
    """dravel's figures without the flush against the peer's: its own vertex building, and that
    with its submission through rlgl."""
    rows = (("GuiButton, 10-glyph label / Button", "button", "button", ",.0f"),
            ("each glyph of a label / of TextUnformatted", "glyph", "glyph", ",.1f"),
            (f"a frame of the {real['controls']}-control scene", "gui_frame", "scene", ",.0f"))
    lines = ["| the peer GUI (Dear ImGui, Debian's libimgui-dev), without the flush | dravel "
             "| peer: its own code (vertex building) | dravel / that | peer: with its submission through rlgl "
             "| dravel / that | peer's flush, apart |",
             "|---|---:|---:|---:|---:|---:|---:|"]
    for title, ours, theirs, f in rows:
        p = peer[theirs]
        build, through = p["build"], p["build"] + p["submit"]
        lines.append(f"| {title} | {format(real[ours], f)} | {format(build, f)} | {real[ours] / build:.2f} "
                     f"| {format(through, f)} | {real[ours] / through:.2f} | {format(p['flush'], f)} |")
    lines += ["", f"The peer's scene frame holds {peer['vertices']:,} vertices and {peer['indices']:,} indices "
              f"in {peer['commands']} draw command(s); dravel's, {4 * (real['rectangles'] + real['glyphs']):,} vertices "
              f"({real['rectangles'] + real['glyphs']:,} quads)."]
    return lines


# ------------------------------------------------------------------ the Lua layer (dravel.ui)

BUDGET_UI_RATIO = 1.3


def ui_layer(build, quick):
    """dravel.ui against the same 40 controls through ffi.C (bench/ui_layer.lua): the instructions of
    each form in a frame of its own, counted by callgrind in the real dravel (exact, whatever the load);
    CPU times, caches cold (each form alone in a frame) and warm (after an untimed pass in the same
    frame), medians of interleaved frames; and the memory the layer's code allocates per frame."""
    dravel, script = os.path.join(build, "host", "dravel"), os.path.join(ROOT, "bench", "ui_layer.lua")
    env = dict(os.environ, LUA_PATH=os.path.join(ROOT, "lua", "?.lua") + ";;")
    out = run(with_display([dravel, script, "time", "100" if quick else "400"]), env=env).stdout
    line = next(l for l in out.splitlines() if l.startswith("uilayer time "))
    result = {k: float(v) for k, v in re.findall(r"(\w+)=([\d.]+)", line)}
    with tempfile.TemporaryDirectory() as tmp:
        profile = os.path.join(tmp, "callgrind.out")
        # One rasteriser thread: the buffer swap's drawing stays out of the counted regions.
        out = run(with_display(["valgrind", "--tool=callgrind", "--smc-check=all-non-file",
                                "--zero-before=GetRandomValue", "--dump-before=SetRandomSeed",
                                f"--callgrind-out-file={profile}", dravel, script, "count"]),
                  env=dict(env, LP_NUM_THREADS="0")).stdout
        order = next(l for l in out.splitlines() if l.startswith("uilayer order ")).split()[2:]
        dumps = sorted((p for p in os.listdir(tmp) if re.fullmatch(r"callgrind\.out\.\d+", p)),
                       key=lambda p: int(p.rsplit(".", 1)[1]))
        if len(dumps) < len(order):
            sys.exit(f"bench: {len(dumps)} profiles for {len(order)} regions of ui_layer.lua")
        totals = {}
        for region, dump in zip(order, dumps[-len(order):]):  # the last round overwrites the first
            with open(os.path.join(tmp, dump)) as f:
                totals[region] = int(re.search(r"^totals:\s+(\d+)", f.read(), re.M).group(1))
    result["layer_ir"] = totals["layer"] - totals["empty"]
    result["raw_ir"] = totals["raw"] - totals["empty"]
    result["ir_ratio"] = result["layer_ir"] / result["raw_ir"]
    return result


def ui_layer_rows(ui):
    def ratio(r):
        return f"{r:.2f} | ≤ {BUDGET_UI_RATIO}: {verdict(r, BUDGET_UI_RATIO)}"
    form = f"a form of {ui['controls']:.0f} controls through dravel.ui against the same controls through ffi.C"
    return [f"| instructions, {form}, each in a frame of its own (callgrind) "
            f"| {ui['layer_ir']:,.0f} | {ui['raw_ir']:,.0f} | {ratio(ui['ir_ratio'])} |",
            f"| CPU time of the same, each form alone in a frame (caches cold after the buffer swap), "
            f"median of {ui['frames']:.0f} interleaved frames "
            f"| {ui['cold_layer_ms']:.3f} ms | {ui['cold_raw_ms']:.3f} ms | {ratio(ui['cold_ratio'])} |",
            f"| the same, both forms in one frame after an untimed pass (caches warm) "
            f"| {ui['warm_layer_ms']:.3f} ms | {ui['warm_raw_ms']:.3f} ms | {ratio(ui['warm_ratio'])} |",
            f"| memory dravel.ui's code allocates per frame of that form (interpreted) "
            f"| {ui['garbage_bytes_per_frame']:.0f} bytes | | | 0: {verdict(ui['garbage_bytes_per_frame'], 0)} |"]


def start_up(build, quick):
    """Median wall time in ms of dravel and luajit on bench/empty.lua, and of
    the same script fused into a self-contained game, over rounds that rotate
    which of them hyperfine runs first."""
    empty = os.path.join(ROOT, "bench", "empty.lua")
    dravel = os.path.join(build, "host", "dravel")
    with tempfile.TemporaryDirectory() as tmp:
        game = os.path.join(tmp, "game")
        os.makedirs(game)
        shutil.copy(empty, os.path.join(game, "main.lua"))
        fused = os.path.join(tmp, "empty.bin")
        run([dravel, os.path.join(ROOT, "fuse", "dravel-fuse.lua"), game, fused])
        commands = {"dravel": f"{dravel} {empty}", "luajit": f"luajit {empty}", "fused": fused}
        names = list(commands)
        samples = {name: [] for name in names}
        for r in range(3 if quick else 6):
            order = names[r % 3:] + names[:r % 3]
            report = os.path.join(tmp, f"hyperfine{r}.json")
            run(["hyperfine", "-N", "--warmup", "10", "--runs", "50" if quick else "100", "--export-json", report]
                + [commands[name] for name in order])
            with open(report) as f:
                for name, result in zip(order, json.load(f)["results"]):
                    samples[name].extend(result["times"])
    return {name: statistics.median(times) * 1000 for name, times in samples.items()}


def peak_rss(build, quick):
    """Median peak RSS in KiB of dravel and luajit on bench/empty.lua."""
    empty = os.path.join(ROOT, "bench", "empty.lua")
    samples = {"dravel": [], "luajit": []}
    for _ in range(5 if quick else 15):
        for name, program in (("dravel", os.path.join(build, "host", "dravel")), ("luajit", "luajit")):
            err = run(["/usr/bin/time", "-f", "rss %M", program, empty]).stderr
            samples[name].append(int(re.search(r"rss (\d+)", err).group(1)))
    return {name: statistics.median(values) for name, values in samples.items()}


def machine():
    cpu = "unknown CPU"
    try:
        with open("/proc/cpuinfo") as f:
            cpu = re.search(r"^model name\s*:\s*(.*)$", f.read(), re.M).group(1)
    except (OSError, AttributeError):
        pass
    compiler = run(["c++", "--version"]).stdout.splitlines()[0]
    return (f"{cpu}, {os.cpu_count()} cores, {platform.system()} {platform.release()}, {compiler}; "
            f"load average at start {os.getloadavg()[0]:.1f}")


def verdict(value, budget):
    return "met" if value <= budget else "MISSED"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--quick", action="store_true", help="fewer repetitions, for a first look")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    for tool in ("valgrind", "hyperfine", "luajit"):
        if shutil.which(tool) is None:
            sys.exit(f"bench: {tool} is missing (scripts/bootstrap.sh installs it)")

    started = datetime.datetime.now().strftime("%Y-%m-%d %H:%M")
    where = machine()
    print("bench: instructions per call (callgrind)...", file=sys.stderr)
    names = cases(build)
    counts = {name: instructions(build, index, 50, 250) for index, name in names}
    print("bench: time per call (Google Benchmark)...", file=sys.stderr)
    times = times_per_call(build, args.quick)
    print("bench: the real path in dravel under Xvfb and callgrind...", file=sys.stderr)
    real = real_path(build, args.quick)
    print("bench: the peer GUI under Xvfb and callgrind...", file=sys.stderr)
    peers = peer(build)
    print("bench: the Lua layer under Xvfb...", file=sys.stderr)
    ui = ui_layer(build, args.quick)
    print("bench: start-up and peak RSS...", file=sys.stderr)
    startup = start_up(build, args.quick)
    rss = peak_rss(build, args.quick)

    per_glyph = (counts[LABEL20] - counts[LABEL10]) / 10
    startup_ratio = startup["dravel"] / startup["luajit"]
    rss_ratio = rss["dravel"] / rss["luajit"]

    lines = [f"Measured {started} on {where}.", "",
             "| GUI logic alone (silent stand-in) | instructions per call | time per call | budget |",
             "|---|---:|---:|---|"]
    for _, name in names:
        limit = BUDGET_BUTTON if name == BUTTON else BUDGET_TEXT.get(name)
        budget = f"≤ {limit:,} instructions: {verdict(counts[name], limit)}" if limit else ""
        time = f"{times[name]:,.0f} ns" if name in times else "-"
        lines.append(f"| {name} | {counts[name]:,.0f} | {time} | {budget} |")
    lines.append(f"| each extra glyph of a label (20 against 10 glyphs) | {per_glyph:,.1f} | "
                 f"{(times[LABEL20] - times[LABEL10]) / 10:,.1f} ns | ≤ {BUDGET_GLYPH} instructions: "
                 f"{verdict(per_glyph, BUDGET_GLYPH)} |")
    lines += [""] + real_path_lines(real, peers)
    lines += ["",
              "| whole program | dravel | luajit | ratio | budget |",
              "|---|---:|---:|---:|---|",
              *ui_layer_rows(ui),
              f"| start-up on a script that returns at once, median wall time "
              f"| {startup['dravel']:.2f} ms | {startup['luajit']:.2f} ms | {startup_ratio:.2f} "
              f"| ≤ {BUDGET_STARTUP_RATIO}: {verdict(startup_ratio, BUDGET_STARTUP_RATIO)} |",
              f"| start-up of the same script fused into a self-contained game, against dravel on the script "
              f"| {startup['fused']:.2f} ms | {startup['dravel']:.2f} ms | {startup['fused'] / startup['dravel']:.2f} "
              f"| (none) |",
              f"| peak RSS on the same script, median "
              f"| {rss['dravel'] / 1024:.2f} MiB | {rss['luajit'] / 1024:.2f} MiB | {rss_ratio:.2f} "
              f"| ≤ {BUDGET_RSS_RATIO}: {verdict(rss_ratio, BUDGET_RSS_RATIO)} |",
              "",
              "Heap allocations per frame after the first: 0 for every control "
              "(checked by the CTest test perf.Allocations.EveryControlDrawsItsFramesWithoutTheHeap)."]
    table = "\n".join(lines)
    print(table)
    with open(os.path.join(build, "bench", "results.md"), "w") as f:
        f.write(table + "\n")


if __name__ == "__main__":
    main()
