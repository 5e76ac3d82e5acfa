# Prints the cells of data files as R reads them, for the round-trip matrix test, in the form
# of read_back.py: SPSS files (.sav, haven, user-missing values as missing), Stata files (.dta,
# foreign), SAS transport files (.xpt and .tpt, haven) and S-PLUS dumps (.sdd, foreign's
# data.restore). A labelled value is "L", the number, "=" and its label.
# Usage: Rscript read_back.R FILE...
suppressMessages({
  library(haven)
  library(foreign)
})

escaped <- function(x) {
  x <- gsub("\\", "\\\\", x, fixed = TRUE)
  x <- gsub("\t", "\\t", x, fixed = TRUE)
  x <- gsub("\r", "\\r", x, fixed = TRUE)
  gsub("\n", "\\n", x, fixed = TRUE)
}
text <- function(x) {
  bad <- !is.na(x) & !validUTF8(x)
  x[bad] <- iconv(x[bad], "latin1", "UTF-8")
  ifelse(is.na(x), ".", paste0("S", x))
}
# The shortest of 15 to 17 digits that reads back as the same number.
number <- function(x) {
  vapply(x, function(v) {
    if (is.na(v)) return(".")
    for (digits in 15:17) {
      s <- sprintf(paste0("%.", digits, "g"), v)
      if (as.numeric(s) == v) break
    }
    paste0("N", if (v == 0 && 1 / v < 0) "-0" else s)
  }, "")
}
cells <- function(x, labels = NULL) {
  if (is.factor(x)) return(text(as.character(x)))
  if (inherits(x, "Date")) return(ifelse(is.na(x), ".", paste0("D", format(x, "%Y-%m-%d"))))
  if (inherits(x, "POSIXct"))
    return(ifelse(is.na(x), ".", paste0("T", format(x, "%Y-%m-%d %H:%M:%S", tz = "UTC"))))
  if (is.character(x)) return(text(x))
  f <- number(as.numeric(x))
  if (!is.null(labels) && length(labels) > 0) {
    at <- match(as.numeric(x), as.numeric(labels))
    named <- !is.na(at) & !is.na(x)
    f[named] <- paste0("L", substring(f[named], 2), "=", enc2utf8(names(labels)[at[named]]))
  }
  f
}

read_one <- function(path) {
  ending <- tolower(tools::file_ext(path))
  if (ending == "sav") {
    d <- read_sav(path, user_na = FALSE)
    return(list(names = names(d), columns = lapply(d, function(x) cells(zap_missing(x), attr(x, "labels")))))
  }
  if (ending == "dta") {
    d <- read.dta(path, convert.factors = FALSE, convert.dates = TRUE, missing.type = FALSE)
    tables <- attr(d, "label.table")
    sets <- attr(d, "val.labels")
    return(list(names = names(d), columns = lapply(seq_along(d), function(k) {
      set <- sets[k]
      cells(d[[k]], if (!is.na(set) && nzchar(set)) tables[[set]] else NULL)
    })))
  }
  if (ending %in% c("xpt", "tpt")) {
    d <- read_xpt(path)
    return(list(names = names(d), columns = lapply(d, cells)))
  }
  if (ending == "sdd") {
    place <- new.env()
    data.restore(path, print = FALSE, env = place)
    object <- get(ls(place)[1], envir = place)
    d <- as.data.frame(object, stringsAsFactors = FALSE)
    return(list(names = names(d), columns = lapply(d, cells)))
  }
  stop("no reader for ", path)
}

for (path in commandArgs(TRUE)) {
  lines <- paste0("file\t", escaped(path))
  read <- tryCatch(read_one(path), error = function(e) e)
  if (inherits(read, "error")) {
    lines <- c(lines, paste0("error\t", escaped(conditionMessage(read))))
  } else {
    lines <- c(lines, paste(c("names", escaped(enc2utf8(read$names))), collapse = "\t"))
    rows <- length(read$columns[[1]])
    if (rows > 0) lines <- c(lines, do.call(paste, c(list("row"), lapply(read$columns, escaped), sep = "\t")))
  }
  writeLines(enc2utf8(lines), useBytes = TRUE)
}
