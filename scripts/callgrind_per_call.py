#!/usr/bin/env python3
"""Instructions per call of functions in a callgrind output file.

Usage: callgrind_per_call.py FILE [CALLER>]CALLEE...  Prints, for each pattern, the
inclusive instructions per call summed over every function whose name contains CALLEE
(called from a function whose name contains CALLER, when given: warm-up calls from
elsewhere stay out), and the number of calls. Used by scripts/instruction_ratios."""
import re
import sys


def per_call(path, patterns):
    names = {}  # compressed id -> name
    totals = {p: [0, 0] for p in patterns}  # pattern -> [instructions, calls]
    split = {p: (p.split(">", 1) if ">" in p else ["", p]) for p in patterns}
    caller = ""  # the function whose calls are being read
    target = None  # patterns the call being read goes to
    pending_calls = 0
    expect_cost = False
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if expect_cost:
                expect_cost = False
                parts = line.split()
                if target and len(parts) >= 2:
                    for p in target:
                        totals[p][0] += int(parts[1])
                        totals[p][1] += pending_calls
                continue
            if line.startswith("cfn="):
                m = re.match(r"cfn=\((\d+)\)(?: (.*))?", line)
                if m:
                    if m.group(2):
                        names[m.group(1)] = m.group(2)
                    name = names.get(m.group(1), "")
                else:
                    name = line[4:]
                target = [p for p in patterns if split[p][1] in name and split[p][0] in caller]
            elif line.startswith("fn="):
                m = re.match(r"fn=\((\d+)\)(?: (.*))?", line)
                if m and m.group(2):
                    names[m.group(1)] = m.group(2)
                caller = names.get(m.group(1), "") if m else line[3:]
            elif line.startswith("calls="):
                pending_calls = int(line[6:].split()[0])
                expect_cost = True
    return totals


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    for pattern, (instructions, calls) in per_call(sys.argv[1], sys.argv[2:]).items():
        print(f"{pattern}\t{instructions / calls if calls else 0:.0f}\t{calls}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
