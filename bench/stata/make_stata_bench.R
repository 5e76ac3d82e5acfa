# Writes the Stata benchmark file: 500,000 rows x 30 variables in release 110 (R foreign's
# write.dta version 7): 10 doubles, 5 integers, 5 with value labels, 5 strings of up to 12
# characters and 5 day counts (R writes its dates as plain numbers), a fifth of one double missing.
# Usage: Rscript make_stata_bench.R FILE
suppressMessages(library(foreign))
set.seed(18)
n <- 500000
d <- list()
for (k in 1:10) d[[sprintf("x%02d", k)]] <- round(rnorm(n, 100, 30), 4)
d$x01[sample(n, n / 5)] <- NA
for (k in 1:5) d[[sprintf("i%02d", k)]] <- sample(-1000:100000, n, replace = TRUE)
for (k in 1:5) d[[sprintf("f%02d", k)]] <- factor(sample(c("low", "mid", "high", "none"), n, replace = TRUE))
words <- c("alpha", "beta", "gamma delta", "epsilon", "zeta eta", "theta iota")
for (k in 1:5) d[[sprintf("s%02d", k)]] <- sample(words, n, replace = TRUE)
for (k in 1:5) d[[sprintf("d%02d", k)]] <- as.Date("1990-01-01") + sample(0:12000, n, replace = TRUE)
write.dta(as.data.frame(d, stringsAsFactors = FALSE), commandArgs(TRUE)[1], version = 7L)
