#!/usr/bin/env python3
"""Writes a model of N normal inputs, y = a1 + ... + aN, at M trials: the file a memory or
open-time measurement of a wide model opens.

    tools/manyinputs-model.py N M OUT.vmd [--correlated]

With --correlated the file asks for correlated inputs, a1 and a2 at 0.5, every other pair 0.
"""
import sys


def block(tag, value):
    return ["%" + tag + "%", value, "%/" + tag + "%"]


def record(index, name, code, value, a, init):
    lines = ["%Par" + str(index) + "%"]
    for tag, v in [("ParNombre", name), ("ParUnidad", ""), ("ParDesc", ""),
                   ("ParDistrib", code), ("ParValor", value), ("ParLecturas", ""),
                   ("Par_a", a), ("Par_b", ""), ("ParGrados", ""), ("Reliability", ""),
                   ("ParInit", init), ("ParSensib", "0"), ("ParSpooled", ""),
                   ("Pardfpooled", ""), ("ParUsePooled", "F"), ("ParUseDf", "F"),
                   ("ParForzarCero", "F"), ("ParModeExp", "0"), ("ParStdDev", "0")]:
        lines += block(tag, v)
    return lines + ["%/Par" + str(index) + "%"]


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if len(args) != 3:
        sys.exit(__doc__)
    n, trials, out = int(args[0]), int(args[1]), args[2]
    correlated = "--correlated" in sys.argv
    names = ["a%d" % i for i in range(1, n + 1)]
    lines = block("Titulo", "%d inputs" % n) + block("Desc", "")
    lines += block("Modelo", "y=" + "+".join(names))
    lines += block("Probabilidad", "2") + block("Iteraciones", str(trials))
    lines += block("Correlated", "T" if correlated else "F")
    if correlated:
        lines += block("CorrelWidth", str(n + 1))
        cells = ["0"] * (n * (n - 1) // 2)
        cells[0] = "0.5"
        lines += ["%CorrelMatrix%"] + cells + ["%/CorrelMatrix%"]
    lines += record(0, "y", "25", "", "", "T")
    for i, name in enumerate(names, 1):
        lines += record(i, name, "1", "1", "0.1", "T")
    with open(out, "w", encoding="utf-8-sig", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")


main()
