# Prints what R's foreign::read.epiinfo reads from an Epi-Info file.
# Usage: Rscript epiinfo_expected.R FILE.rec
# One line "C" and the column names, then one line "R" per record, cells tab-separated:
# texts as read, numbers with 17 significant digits, logicals as 1 or 0, dates as Y-M-D,
# "*" for NA (an empty text for a text that R gives as NA).
suppressMessages(library(foreign))
file <- commandArgs(trailingOnly = TRUE)[1]
d <- suppressWarnings(read.epiinfo(file))
cell <- function(v) {
  if (is.character(v) && is.na(v)) return("")
  if (is.na(v)) return("*")
  if (inherits(v, "Date")) return(sprintf("%d-%d-%d", as.integer(format(v, "%Y")), as.integer(format(v, "%m")), as.integer(format(v, "%d"))))
  if (is.logical(v)) return(if (v) "1" else "0")
  if (is.numeric(v)) return(sprintf("%.17g", v))
  as.character(v)
}
cat(paste(c("C", names(d)), collapse = "\t"), "\n", sep = "")
for (i in seq_len(nrow(d))) {
  cells <- vapply(seq_along(d), function(j) cell(d[[j]][i]), "")
  cat(paste(c("R", cells), collapse = "\t"), "\n", sep = "")
}
