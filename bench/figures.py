#!/usr/bin/env python3
"""Figures of the benchmarks in the peer harness's line format, and the comparison of two
such outputs.

  figures.py lines BOX_JSON [MEM_JSON ...]     Google Benchmark JSON -> figure lines
  figures.py compare PEERS_TXT PROJECT_TXT SVG  ratio table on stdout, chart into SVG

A figure line: peer=<name> op=<op> n=<N> median_ms=<x> runs=<k> min_ms=<a> max_ms=<b> [k=v ...]
"""
import json
import math
import statistics
import sys

PEER = "project"


def fmt(x):
    return "%.3f" % x


def iteration_entries(path):
    with open(path) as f:
        data = json.load(f)
    return [b for b in data.get("benchmarks", []) if b.get("run_type", "iteration") == "iteration"]


def to_ms(entry):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[entry.get("time_unit", "ns")]
    return entry["real_time"] * scale


def lines_from_json(paths):
    """One line per (op, n): the median, minimum and maximum over the repetitions."""
    groups = {}
    extras = {}
    order = []
    out = []
    counters_skip = {"iterations", "real_time", "cpu_time", "time_unit", "name", "run_name", "run_type",
                     "repetitions", "repetition_index", "threads", "family_index", "per_family_instance_index",
                     "aggregate_name", "aggregate_unit", "error_occurred", "error_message", "label",
                     "api_ms", "cpu_ms", "model_ms"}
    for path in paths:
        for e in iteration_entries(path):
            op, n = e["run_name"].split("/")[:2]
            if e.get("error_occurred"):
                out.append("# WARNING peer=%s op=%s n=%s: %s" % (PEER, op, n, e.get("error_message", "error")))
                continue
            if op.startswith("peak_rss"):
                extra = " ".join(("%s=%.1f" if k.endswith("_ms") else "%s=%.0f") % (k, v) for k, v in e.items()
                                 if k not in counters_skip and isinstance(v, (int, float)))
                out.append("peer=%s op=%s n=%s median_ms=NA %s" % (PEER, op, n, extra))
                continue
            key = (op, int(n))
            if key not in groups:
                groups[key] = []
                order.append(key)
            groups[key].append(to_ms(e))
            for counter, field in (("api_ms", "api"), ("cpu_ms", "cpu"), ("model_ms", "model")):
                if counter in e:
                    extras.setdefault((key, field), []).append(e[counter])
    for op, n in order:
        s = groups[(op, n)]
        extra = " repaints=100" if op.startswith("repaint") else ""
        for field in ("cpu", "model"):
            if ((op, n), field) in extras:
                extra += " %s_ms=%s" % (field, fmt(statistics.median(extras[((op, n), field)])))
        out.append("peer=%s op=%s n=%d median_ms=%s runs=%d min_ms=%s max_ms=%s%s" %
                   (PEER, op, n, fmt(statistics.median(s)), len(s), fmt(min(s)), fmt(max(s)), extra))
        api = extras.get(((op, n), "api"))
        if api:
            out.append("peer=%s op=%s n=%d median_ms=%s runs=%d min_ms=%s max_ms=%s" %
                       (PEER, op.replace("fill_", "fill_api_"), n, fmt(statistics.median(api)), len(api),
                        fmt(min(api)), fmt(max(api))))
    return out


def parse_lines(path):
    """{(peer, op, n): {field: value}} from a file of figure lines (other lines ignored)."""
    figures = {}
    with open(path) as f:
        for line in f:
            if not line.startswith("peer="):
                continue
            fields = dict(kv.split("=", 1) for kv in line.split() if "=" in kv)
            try:
                figures[(fields["peer"], fields["op"], int(fields["n"]))] = fields
            except (KeyError, ValueError):
                continue
    return figures


# op of the project, op of the peers it is compared with, the value compared, target ratio.
COMPARED = [
    ("fill_cat10", "fill_cat10", "median_ms", 0.07),
    ("fill_cat1", "fill_cat1", "median_ms", 0.07),
    ("expand_cat1", "expand_cat1", "median_ms", 0.5),
    ("collapse_cat1", "collapse_cat1", "median_ms", 0.5),
    ("repaint_cat10", "repaint_cat10", "median_ms", 0.15),
    ("repaint_cat1", "repaint_cat1", "median_ms", 0.15),
    ("startup_exec_to_first_paint", "startup_exec_to_first_paint", "median_ms", 0.33),
    ("peak_rss_after_fill_cat10", "peak_rss_after_fill_cat10", "bytes_per_property", 0.2),
]

# Targets that hold only at this size (the row operations are asked of 100,000 properties).
TARGET_N = {"expand_cat1": 100000, "collapse_cat1": 100000, "fill_cat10": 100000, "fill_cat1": 100000}
# Targets that hold only on this display of the project (start-up: the SDL window under X).
TARGET_SYSTEM = {"startup_exec_to_first_paint": "project_sdl"}

# The table: label, op, the project's system, N (None: every N, the worst counts).
SUMMARY = [
    ("collapse one category", "collapse_cat1", "project", 100000),
    ("expand one category", "expand_cat1", "project", 100000),
    ("fill, categories of 10", "fill_cat10", "project", 100000),
    ("fill, categories of 1", "fill_cat1", "project", 100000),
    ("full repaint, categories of 10", "repaint_cat10", "project", None),
    ("full repaint, categories of 1", "repaint_cat1", "project", None),
    ("start-up, SDL under Xvfb", "startup_exec_to_first_paint", "project_sdl", 7),
    ("private memory per property", "peak_rss_after_fill_cat10", "project", 100000),
]

# Growth from 100,000 to 1,000,000 properties: at most this factor.
GROWTH_OPS = ["fill_cat10", "fill_cat1", "expand_cat1", "collapse_cat1", "repaint_cat10", "repaint_cat1",
              "destroy_cat10", "destroy_cat1"]
GROWTH_LIMIT = 12.0


def value(fields, key):
    try:
        v = float(fields.get(key, "nan"))
    except ValueError:
        return math.nan
    return v


def compare_rows(peers, project):
    rows = []
    for op, peer_op, key, target in COMPARED:
        # The project's own systems: "project" (headless), "project_sdl" (SDL under Xvfb).
        for me in sorted({p for (p, o, n) in project if p in (PEER, PEER + "_sdl") and o == op}):
            for n in sorted({n for (p, o, n) in project if p == me and o == op}):
                mine = value(project[(me, op, n)], key)
                best_name, best = None, math.inf
                for (p, o, pn), fields in peers.items():
                    if o != peer_op or pn != n or p.startswith(PEER):
                        continue
                    v = value(fields, key)
                    if not math.isnan(v) and v < best:
                        best_name, best = p, v
                ratio = mine / best if best_name and best > 0 else math.nan
                applies = TARGET_N.get(op, n) == n and TARGET_SYSTEM.get(op, me) == me
                met = "-" if not applies or math.isnan(ratio) else ("yes" if ratio <= target else "NO")
                rows.append(dict(op=op, system=me, n=n, key=key, mine=mine, peer=best_name or "-", best=best,
                                 ratio=ratio, target=target if applies else None, met=met))
    return rows


def print_summary(rows):
    print("%-32s %18s %12s %12s %-22s %7s %7s %4s" % ("target", "n", "project", "best peer", "(peer)", "ratio",
                                                    "target", "met"))
    for label, op, system, n in SUMMARY:
        chosen = [r for r in rows if r["op"] == op and r["system"] == system and (n is None or r["n"] == n)
                  and not math.isnan(r["ratio"])]
        if not chosen:
            print("%-32s %18s %12s" % (label, "any" if n is None else n, "not measured"))
            continue
        r = max(chosen, key=lambda r: r["ratio"])
        b = "B" if r["key"] != "median_ms" else ""
        target = [t for o, _, _, t in COMPARED if o == op][0]
        met = "yes" if r["ratio"] <= target else "NO"
        print("%-32s %18s %10.3f%-2s %10.3f%-2s %-22s %7.3f %7.2f %4s" %
              (label, ("any (worst %d)" % r["n"]) if n is None else r["n"], r["mine"], b, r["best"], b, r["peer"],
               r["ratio"], target, met))


def print_growth(project):
    pairs = [(op, value(project[(PEER, op, 100000)], "median_ms"), value(project[(PEER, op, 1000000)], "median_ms"))
             for op in GROWTH_OPS if (PEER, op, 100000) in project and (PEER, op, 1000000) in project]
    if not pairs:
        print("# growth: no 1,000,000 figures (BENCH_SIZES=...,1000000)")
        return
    print("%-32s %12s %12s %8s %7s %4s" % ("growth 100,000 -> 1,000,000", "100,000 ms", "1,000,000 ms", "factor",
                                          "limit", "met"))
    for op, a, b in pairs:
        f = b / a if a > 0 else math.nan
        print("%-32s %12.3f %12.3f %8.2f %7.1f %4s" % (op, a, b, f, GROWTH_LIMIT, "yes" if f <= GROWTH_LIMIT else "NO"))


def print_details(rows):
    print("%-34s %7s %12s %12s %-22s %7s %7s %4s" % ("op", "n", "project", "best peer", "(peer)", "ratio", "target",
                                                    "met"))
    for r in rows:
        label = r["op"] if r["system"] == PEER else "%s (%s)" % (r["op"], r["system"][len(PEER) + 1:])
        b = "" if r["key"] == "median_ms" else "B"
        print("%-34s %7d %10.3f%-2s %10.3f%-2s %-22s %7s %7s %4s" %
              (label, r["n"], r["mine"], b, r["best"] if r["best"] < math.inf else math.nan, b, r["peer"],
               "%.3f" % r["ratio"] if not math.isnan(r["ratio"]) else "n/a",
               "%.2f" % r["target"] if r["target"] is not None else "-", r["met"]))


def compare(peers_path, project_path, svg_path):
    peers = parse_lines(peers_path)
    project = parse_lines(project_path)
    rows = compare_rows(peers, project)
    print_summary(rows)
    print()
    print_growth(project)
    floor = project.get((PEER + "_sdl_floor", "startup_exec_to_first_paint", 7))
    if floor:
        print("# SDL's own floor under Xvfb (SDL video, one window, one frame): %s ms" % floor.get("median_ms"))
    print()
    print_details(rows)
    print("# units: median_ms in ms, bytes_per_property in B/prop")
    write_svg(svg_path, peers, project)


# ---- the chart: one panel per operation, time against N on log-log axes --------------------

PANELS = ["fill_cat10", "fill_cat1", "expand_cat1", "collapse_cat1", "repaint_cat10", "repaint_cat1"]
COLOURS = ["#000080", "#c00000", "#008000", "#c08000", "#800080", "#008080", "#606060", "#ff6000"]


def write_svg(path, peers, project):
    figures = dict(peers)
    figures.update(project)
    systems = sorted({p for (p, o, n) in figures if o in PANELS}, key=lambda p: (p != PEER, p))
    colour = {p: COLOURS[i % len(COLOURS)] for i, p in enumerate(systems)}
    pw, ph, margin = 300, 220, 50
    cols = 3
    rows = (len(PANELS) + cols - 1) // cols
    legend_h = 18 * len(systems) + 20
    width = cols * (pw + margin) + margin
    height = rows * (ph + margin + 20) + margin + legend_h
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" font-family="sans-serif" '
           'font-size="11">' % (width, height), '<rect width="100%" height="100%" fill="white"/>']
    for i, op in enumerate(PANELS):
        x0 = margin + (i % cols) * (pw + margin)
        y0 = margin + (i // cols) * (ph + margin + 20)
        series = {}
        for (p, o, n), fields in figures.items():
            if o != op:
                continue
            v = value(fields, "median_ms")
            if v > 0:
                series.setdefault(p, []).append((n, v))
        out.append('<text x="%d" y="%d" font-size="13" font-weight="bold">%s (ms, log-log)</text>' %
                   (x0, y0 - 8, op))
        out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="none" stroke="#888"/>' % (x0, y0, pw, ph))
        if not series:
            continue
        ns = [n for s in series.values() for n, _ in s]
        vs = [v for s in series.values() for _, v in s]
        lx0, lx1 = math.log10(min(ns)) - 0.1, math.log10(max(ns)) + 0.1
        ly0, ly1 = math.floor(math.log10(min(vs))), math.ceil(math.log10(max(vs)))
        if ly1 == ly0:
            ly1 += 1

        def px(n):
            return x0 + (math.log10(n) - lx0) / (lx1 - lx0) * pw

        def py(v):
            return y0 + ph - (math.log10(v) - ly0) / (ly1 - ly0) * ph

        for d in range(int(ly0), int(ly1) + 1):
            y = py(10 ** d)
            out.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" stroke="#ddd"/>' % (x0, y, x0 + pw, y))
            out.append('<text x="%d" y="%.1f" text-anchor="end">%g</text>' % (x0 - 4, y + 4, 10 ** d))
        for n in sorted(set(ns)):
            x = px(n)
            out.append('<text x="%.1f" y="%d" text-anchor="middle">%d</text>' % (x, y0 + ph + 14, n))
        for p in systems:
            pts = sorted(series.get(p, []))
            if not pts:
                continue
            line = " ".join("%s%.1f,%.1f" % ("M" if k == 0 else "L", px(n), py(v)) for k, (n, v) in enumerate(pts))
            out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s"/>' %
                       (line, colour[p], "3" if p.startswith(PEER) else "1.5"))
            for n, v in pts:
                out.append('<circle cx="%.1f" cy="%.1f" r="3" fill="%s"/>' % (px(n), py(v), colour[p]))
    ly = height - legend_h + 10
    for k, p in enumerate(systems):
        y = ly + 18 * k
        out.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="3"/>' %
                   (margin, y, margin + 30, y, colour[p]))
        out.append('<text x="%d" y="%d">%s</text>' % (margin + 38, y + 4, p))
    out.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def main(argv):
    if len(argv) >= 3 and argv[1] == "lines":
        for line in lines_from_json(argv[2:]):
            print(line)
        return 0
    if len(argv) == 5 and argv[1] == "compare":
        compare(argv[2], argv[3], argv[4])
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
