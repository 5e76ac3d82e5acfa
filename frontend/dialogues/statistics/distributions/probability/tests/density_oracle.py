"""Densities and log-gamma values from scipy, the oracle of the density formula tests.

Arguments: cases such as "norm 10 2" (kind, then its parameters), or "gammaln" for ln Γ on a
grid over [0.01, 25]. For each case, in order, lines "<case number> <x> <value>", the x values
spread over the distribution's quantiles 0.001 to 0.999.
"""
import sys

import numpy as np
from scipy import special, stats


def distribution(kind, p):
    if kind == "norm":
        return stats.norm(loc=p[0], scale=p[1])
    if kind == "expon":
        return stats.expon(scale=p[0])
    if kind == "gamma":  # mean and shape
        return stats.gamma(a=p[1], scale=p[0] / p[1])
    if kind == "chi2":
        return stats.chi2(df=p[0])
    if kind == "gumbel":  # mode and scale
        return stats.gumbel_r(loc=p[0], scale=p[1])
    if kind == "weibull":  # scale and shape
        return stats.weibull_min(c=p[1], scale=p[0])
    if kind == "t":
        return stats.t(df=p[0])
    if kind == "f":
        return stats.f(dfn=p[0], dfd=p[1])
    raise SystemExit("unknown case " + kind)


def main():
    for number, case in enumerate(sys.argv[1:]):
        words = case.split()
        if words[0] == "gammaln":
            xs = np.concatenate([np.linspace(0.01, 1, 100), np.linspace(1, 25, 241)[1:]])
            values = special.gammaln(xs)
        else:
            d = distribution(words[0], [float(w) for w in words[1:]])
            xs = d.ppf(np.linspace(0.001, 0.999, 25))
            values = d.pdf(xs)
        for x, v in zip(xs, values):
            print(number, repr(float(x)), repr(float(v)))


main()
