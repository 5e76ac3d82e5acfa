# The box statistics of charts_from_data_bench in R: boxplot.stats (fivenum hinges, whiskers,
# outliers, notch limits), the mean and the standard deviation of dir, yield and rain for every
# site and year, by tapply.
# Usage: Rscript peers.R data.csv [runs]
args <- commandArgs(trailingOnly = TRUE)
data <- read.csv(args[1])
runs <- if (length(args) > 1) as.integer(args[2]) else 9
groups <- list(data$site, data$year)
box <- function() {
  for (column in c("dir", "yield", "rain")) {
    x <- data[[column]]
    tapply(x, groups, boxplot.stats)
    tapply(x, groups, mean)
    tapply(x, groups, sd)
  }
}
times <- replicate(runs, system.time(box())[["elapsed"]] * 1000)
cat(sprintf("R %s tapply boxplot.stats, mean, sd: median %.1f ms   best %.1f ms\n",
            getRversion(), median(times), min(times)))
