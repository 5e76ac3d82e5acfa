# Prints what R reads from a Stata file (foreign's read.dta, the reader of the releases up to
# 110) or a SAS transport file (haven's read_xpt, or foreign's read.xport for "xptf"), in the form the SAS and Stata tests compare
# with: a line of names, a line of variable labels, then one line per row, fields separated
# by tabs. Numbers with 17 digits, "NA" for missing; labelled values as their label (the
# value where it has none); dates, date-times (UTC) and times of day as text; texts that are
# not UTF-8 read as Latin-1. Usage: Rscript reference_dump.R dta|xpt|xptf FILE
args <- commandArgs(TRUE)
text <- function(x) {
  x[is.na(x)] <- ""
  bad <- !validUTF8(x)
  x[bad] <- iconv(x[bad], "latin1", "UTF-8")
  x
}
cell <- function(x, labels = NULL) {
  if (!is.null(labels)) {
    f <- ifelse(is.na(x), "NA", sprintf("%.12g", as.numeric(x)))
    at <- match(x, labels)
    f[!is.na(at)] <- text(names(labels)[at[!is.na(at)]])
    return(f)
  }
  if (inherits(x, "Date")) return(ifelse(is.na(x), "NA", format(x, "%Y-%m-%d")))
  if (inherits(x, "POSIXct")) return(ifelse(is.na(x), "NA", format(x, "%Y-%m-%d %H:%M:%S", tz = "UTC")))
  if (inherits(x, "hms")) {
    s <- round(as.numeric(x))
    return(ifelse(is.na(s), "NA", sprintf("%02d:%02d:%02d", s %/% 3600, (s %% 3600) %/% 60, s %% 60)))
  }
  if (is.character(x)) return(text(x))
  ifelse(is.na(x), "NA", sprintf("%.17g", as.numeric(x)))
}
if (args[1] == "dta") {
  suppressMessages(library(foreign))
  d <- read.dta(args[2], convert.factors = FALSE, convert.dates = TRUE, missing.type = FALSE)
  tables <- attr(d, "label.table")
  valueLabels <- attr(d, "val.labels")
  variableLabels <- text(attr(d, "var.labels"))
  cols <- lapply(seq_along(d), function(k) {
    name <- valueLabels[k]
    cell(d[[k]], if (!is.na(name) && nzchar(name) && !is.null(tables[[name]])) tables[[name]] else NULL)
  })
} else if (args[1] == "xptf") {
  # foreign's read.xport: the first member of a file of several (haven reads them as one).
  suppressMessages(library(foreign))
  d <- read.xport(args[2])
  if (!is.data.frame(d)) d <- d[[1]]
  variableLabels <- rep("", length(d))
  cols <- lapply(d, cell)
} else {
  suppressMessages(library(haven))
  d <- read_xpt(args[2])
  variableLabels <- vapply(d, function(x) { l <- attr(x, "label"); if (is.null(l)) "" else l }, "")
  cols <- lapply(d, cell)
}
lines <- c(paste(names(d), collapse = "\t"), paste(variableLabels, collapse = "\t"))
if (nrow(d) > 0) lines <- c(lines, do.call(paste, c(cols, sep = "\t")))
writeLines(enc2utf8(lines), useBytes = TRUE)
