# Writes the same 200,000 rows x 30 variables as an SPSS system file (haven, bytecode
# compressed), a Stata release 110 file (foreign's write.dta version 7) and a SAS transport
# file of version 5 (haven): 16 reals, 6 whole numbers, 4 strings of up to 12 characters
# and 4 day counts, with missing values in a few of each kind.
# Usage: Rscript make_stats_files.R FOLDER [ROWS]   (writes stats.sav, stats.dta, stats.xpt)
suppressMessages({
  library(haven)
  library(foreign)
})
arguments <- commandArgs(TRUE)
folder <- arguments[1]
n <- if (length(arguments) > 1) as.integer(arguments[2]) else 200000L
set.seed(59)
d <- list()
for (k in 1:16) d[[sprintf("x%02d", k)]] <- round(rnorm(n, 100, 30), 4)
d$x01[sample(n, n / 10)] <- NA
d$x07[sample(n, n / 50)] <- NA
for (k in 1:6) d[[sprintf("i%02d", k)]] <- sample(-1000L:100000L, n, replace = TRUE)
d$i02[sample(n, n / 20)] <- NA
words <- c("alpha", "beta", "gamma delta", "epsilon", "zeta eta", "theta iota")
for (k in 1:4) d[[sprintf("s%02d", k)]] <- sample(words, n, replace = TRUE)
d$s04[sample(n, n / 10)] <- NA
for (k in 1:4) d[[sprintf("d%02d", k)]] <- as.Date("1990-01-01") + sample(0:12000, n, replace = TRUE)
d$d03[sample(n, n / 25)] <- NA
frame <- as.data.frame(d, stringsAsFactors = FALSE)
write_sav(frame, file.path(folder, "stats.sav"))
write.dta(frame, file.path(folder, "stats.dta"), version = 7L)
write_xpt(frame, file.path(folder, "stats.xpt"), version = 5)
