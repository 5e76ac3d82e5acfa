# Prints R's read.csv reading of a CSV file, one cell per line: column, row (from 0), kind
# ("number", "text" or "missing"), value (numbers with 17 significant digits, which read back
# exactly; backslashes, line ends and tabs in texts escaped as in C).
args <- commandArgs(trailingOnly = TRUE)
frame <- read.csv(args[1], check.names = FALSE, stringsAsFactors = FALSE, fileEncoding = "UTF-8",
                  encoding = "UTF-8")
escape <- function(s) {
  s <- gsub("\\", "\\\\", s, fixed = TRUE)
  s <- gsub("\n", "\\n", s, fixed = TRUE)
  s <- gsub("\r", "\\r", s, fixed = TRUE)
  gsub("\t", "\\t", s, fixed = TRUE)
}
lines <- character(0)
for (column in names(frame)) {
  values <- frame[[column]]
  for (row in seq_along(values)) {
    v <- values[[row]]
    if (is.na(v)) {
      kind <- "missing"; text <- ""
    } else if (is.character(v)) {
      kind <- "text"; text <- escape(enc2utf8(v))
    } else {
      kind <- "number"; text <- sprintf("%.17g", v)
    }
    lines <- c(lines, paste(enc2utf8(column), row - 1, kind, text, sep = "\t"))
  }
}
out <- file(args[2], open = "wb")
writeLines(enc2utf8(lines), out, useBytes = TRUE)
close(out)
