# Writes R's box statistics of small samples (ties, outliers on both sides, mild and extreme)
# as box_stats_r.csv: one row per sample and whisker length, with the sample, boxplot.stats'
# five stats and outliers, the outliers with coef = 3 (the extreme ones) and fivenum. A whisker
# length of 0 is R's "whiskers to the extremes". Run through make_fixtures.sh; the test reads
# only the file written here.

samples <- list(
  ties = c(3, 3, 3, 4, 4, 5, 5, 5, 5, 6, 7, 7),
  one = c(4),
  two = c(1, 9),
  three = c(1, 2, 6),
  both_sides = c(-40, -9, 1, 2, 2, 3, 4, 4, 5, 6, 7, 8, 19, 60),
  mild_only = c(10, 11, 12, 12, 13, 14, 15, 22, 23),
  extreme_low = c(-100, 5, 6, 6, 7, 8, 8, 9, 10),
  flat_with_outlier = c(2, 2, 2, 2, 2, 2, 9),
  decimals = c(0.1, 0.25, 0.3, 0.3, 0.45, 0.5, 0.61, 0.7, 2.4, -1.9),
  even_sixteen = c(1, 2, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233, 377, 610, 987)
)

joined <- function(v) paste(format(sort(v), digits = 17, trim = TRUE), collapse = " ")

rows <- data.frame()
for (name in names(samples)) {
  x <- sort(samples[[name]])
  for (coef in c(1.5, 1, 0)) {
    s <- boxplot.stats(x, coef = coef)
    extreme <- if (coef == 0) numeric(0) else boxplot.stats(x, coef = 3)$out
    rows <- rbind(rows, data.frame(sample = name, coef = coef, values = joined(x),
                                   stats = joined(s$stats), out = joined(s$out),
                                   extreme = joined(extreme), fivenum = joined(fivenum(x))))
  }
}
write.csv(rows, "box_stats_r.csv", row.names = FALSE)
