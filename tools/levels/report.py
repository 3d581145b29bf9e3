#!/usr/bin/env python3
"""Draws the campaign's difficulty curve from fruvelle-playtest reports.

    fruvelle-playtest --levels 1-637 --seeds 20 --policy greedy --json greedy.json
    fruvelle-playtest --levels 1-637 --seeds 20 --policy random --json random.json
    python3 tools/levels/report.py greedy.json random.json --out docs/difficulty.png

Each report (the --json output) is drawn as its policy's win rate per level, smoothed over five
levels, with the raw rates as dots; a band along the bottom shows every level's kind, and dashed
lines mark the levels that introduce an element. With --check it also prints the levels that
break the tuning rule of tools/levels/README.md and exits with 1 when there are any.
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "data"))
import level_plan as lp  # noqa: E402

KIND_COLOURS = {
    "collect": "#9ecae1", "biscuit": "#fdae6b", "floor": "#c7a2d6", "buried": "#a1d99b",
    "chocolate": "#8c6d31", "cake": "#f768a1", "jelly": "#fee391", "mixed": "#bdbdbd",
}
POLICY_COLOURS = {"greedy": "#08519c", "random": "#cb181d"}


def load(path):
    with open(path, encoding="utf-8") as f:
        report = json.load(f)
    rates = {}
    for row in report["levels"]:
        rates[row["level"]] = row["wins"] / row["games"] if row["games"] else 0.0
    return report, rates


def smooth(levels, rates, width=5):
    out = []
    for level in levels:
        near = [rates[k] for k in range(level - width // 2, level + width // 2 + 1) if k in rates]
        out.append(sum(near) / len(near))
    return out


def rule_breaks(reports):
    """The levels that break the tuning rule: never won by greedy, won by random on every
    seed after level 10."""
    breaks = []
    for report, rates in reports:
        for row in report["levels"]:
            level, wins, games = row["level"], row["wins"], row["games"]
            if row.get("errors"):
                breaks.append("level %d: %d games could not be played (%s)"
                              % (level, len(row["errors"]), report["policy"]))
            if report["policy"] == "greedy" and wins == 0:
                breaks.append("level %d: never won by greedy in %d games" % (level, games))
            if report["policy"] == "random" and level > 10 and games and wins == games:
                breaks.append("level %d: won by random in every one of %d games" % (level, games))
    return breaks


def draw(reports, out, title):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from matplotlib.patches import Patch

    plan = lp.build()
    kind_of = {p["level"]: lp.KIND_NAMES[p["kind"]] for p in plan}
    fig, ax = plt.subplots(figsize=(16, 5.5), dpi=100)
    levels_all = set()
    for report, rates in reports:
        levels = sorted(rates)
        levels_all.update(levels)
        colour = POLICY_COLOURS.get(report["policy"], "black")
        label = "%s (%d seeds, %s files)" % (report["policy"], report["seeds"], report["variant"])
        ax.scatter(levels, [rates[k] for k in levels], s=4, color=colour, alpha=0.35)
        ax.plot(levels, smooth(levels, rates), color=colour, linewidth=1.4, label=label)
    if not levels_all:
        raise SystemExit("report.py: the reports hold no levels")
    first, last = min(levels_all), max(levels_all)
    for level in range(first, last + 1):
        kind = kind_of.get(level)
        if kind:
            ax.axvspan(level - 0.5, level + 0.5, ymin=0, ymax=0.035,
                       color=KIND_COLOURS.get(kind, "white"), linewidth=0)
    for element in lp.ELEMENTS:
        if first <= element.level <= last:
            ax.axvline(element.level, color="#555555", linewidth=0.6, linestyle=":")
            ax.text(element.level + 0.8, 1.02, element.name.replace("_", " "), rotation=90,
                    fontsize=6.5, va="bottom", ha="left", color="#333333")
    ax.set_xlim(first - 1, last + 1)
    ax.set_ylim(-0.02, 1.0)
    ax.set_xlabel("level")
    ax.set_ylabel("games won")
    ax.set_title(title, pad=58, fontsize=11)
    handles, _ = ax.get_legend_handles_labels()
    kinds = sorted({kind_of[k] for k in levels_all if k in kind_of})
    handles += [Patch(color=KIND_COLOURS.get(k, "white"), label=k) for k in kinds]
    ax.legend(handles=handles, loc="lower left", bbox_to_anchor=(0.0, 0.05), fontsize=7,
              ncol=5, framealpha=0.85)
    ax.grid(axis="y", color="#dddddd", linewidth=0.5)
    fig.tight_layout()
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    fig.savefig(out)
    plt.close(fig)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("reports", nargs="+", help="fruvelle-playtest --json files")
    ap.add_argument("--out", default="docs/difficulty.png", help="PNG (default %(default)s)")
    ap.add_argument("--title", default="Fruvelle: share of games won per level")
    ap.add_argument("--check", action="store_true", help="exit 1 when a level breaks the rule")
    args = ap.parse_args(argv)
    reports = [load(p) for p in args.reports]
    draw(reports, args.out, args.title)
    print("report.py: wrote %s" % args.out)
    if args.check:
        breaks = rule_breaks(reports)
        for line in breaks:
            print(line)
        return 1 if breaks else 0
    return 0


if __name__ == "__main__":
    sys.exit(main())
