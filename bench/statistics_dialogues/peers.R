# R's model.matrix of the terms glm_terms_bench builds, on its units: a factor of 200 levels,
# the interaction of two factors of 20 levels, and a factor by a variate, coded by indicators
# as the program's generated columns are (620 columns), and as a fit with the constant codes
# them (the first level omitted where the terms allow).
# Usage: Rscript peers.R units.csv [runs]
args <- commandArgs(trailingOnly = TRUE)
units <- read.csv(args[1])
runs <- if (length(args) > 1) as.integer(args[2]) else 9
units$f <- factor(units$f)
units$a <- factor(units$a)
units$b <- factor(units$b)
indicators <- ~ 0 + f + a:b + a:x
fit <- ~ f + a:b + a:x
report <- function(what, formula) {
  m <- model.matrix(formula, units)
  times <- replicate(runs, system.time(model.matrix(formula, units))[["elapsed"]] * 1000)
  cat(sprintf("R %s model.matrix(%s): %d columns   median %.1f ms   best %.1f ms\n",
              getRversion(), what, ncol(m), median(times), min(times)))
}
report(deparse(indicators), indicators)
report(deparse(fit), fit)
