"""The means, medians and standard deviations behind the distribution plots' titles and
reference lines, from scipy: one line per case given as an argument ("kind:a:b[:c...]"),
"mean median sd" in full precision."""
import sys

from scipy import stats


def distribution(kind, a, b, rest):
    if kind == "exponential":
        return stats.expon(scale=a)
    if kind == "gamma":  # mean a, shape b
        return stats.gamma(b, scale=a / b)
    if kind == "extreme":  # mode a, scale b
        return stats.gumbel_r(loc=a, scale=b)
    if kind == "weibull":  # scale a, shape b
        return stats.weibull_min(b, scale=a)
    if kind == "chi2":
        return stats.chi2(a)
    if kind == "f":
        return stats.f(a, b)
    if kind == "binomial":
        return stats.binom(int(a), b)
    if kind == "poisson":
        return stats.poisson(a)
    raise SystemExit("unknown kind " + kind)


for case in sys.argv[1:]:
    kind, *numbers = case.split(":")
    values = [float(x) for x in numbers]
    if kind == "normalmixture":  # mean, sd of the first, mean, sd of the second, proportion of the first
        m0, s0, m1, s1, p = values
        first, second = stats.norm(m0, s0), stats.norm(m1, s1)
        mean = p * first.mean() + (1 - p) * second.mean()
        square = p * first.moment(2) + (1 - p) * second.moment(2)
        print(repr(mean), "nan", repr((square - mean * mean) ** 0.5))
        continue
    d = distribution(kind, values[0], values[1] if len(values) > 1 else 0.0, values[2:])
    print(repr(float(d.mean())), repr(float(d.median())), repr(float(d.std())))
