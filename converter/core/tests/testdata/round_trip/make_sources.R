# Writes the R-made sources of the round-trip matrix test from the tables make_sources.py left
# in FOLDER: mixed.sav (haven), mixed.dta (foreign, release 110), mixed.xpt (haven, transport
# version 5) and mixed.dbf (foreign).
# Usage: Rscript make_sources.R FOLDER
suppressMessages({
  library(haven)
  library(foreign)
})
folder <- commandArgs(TRUE)[1]

unescape <- function(x) {
  x <- gsub("\\\\", "\001", x, fixed = TRUE)
  x <- gsub("\\n", "\n", x, fixed = TRUE)
  x <- gsub("\\t", "\t", x, fixed = TRUE)
  gsub("\001", "\\", x, fixed = TRUE)
}

# The data frame of one source: each column made of its kind; "labelled" columns carry
# haven's value labels (and user-missing codes), "factor" columns are factors of the labels.
read_source <- function(source) {
  lines <- readLines(file.path(folder, paste0("r_", source, ".tsv")), encoding = "UTF-8")
  fields <- strsplit(lines, "\t", fixed = TRUE)
  names <- fields[[1]]
  kinds <- fields[[2]]
  cells <- do.call(rbind, lapply(fields[-(1:2)], function(f) c(f, rep("", length(names) - length(f)))))
  labels <- read.delim(file.path(folder, paste0("r_", source, ".labels.tsv")), header = FALSE,
                       col.names = c("column", "value", "label", "missing"), colClasses = "character",
                       quote = "", encoding = "UTF-8")
  columns <- lapply(seq_along(names), function(k) {
    text <- cells[, k]
    missing <- text == "\\N"
    text[missing] <- NA
    own <- labels[labels$column == names[k], ]
    switch(kinds[k],
      int = as.numeric(text),
      real = as.numeric(text),
      date = as.Date(text),
      datetime = as.POSIXct(text, tz = "UTC"),
      text = enc2utf8(unescape(text)),
      labelled = labelled_spss(as.numeric(text),
                               labels = setNames(as.numeric(own$value), own$label),
                               na_values = as.numeric(own$value[own$missing == "1"])),
      factor = factor(own$label[match(text, own$value)], levels = own$label))
  })
  names(columns) <- names
  as.data.frame(columns, stringsAsFactors = FALSE, optional = TRUE)
}

write_sav(read_source("sav"), file.path(folder, "mixed.sav"))
write.dta(read_source("dta"), file.path(folder, "mixed.dta"), version = 7L)
write_xpt(read_source("xpt"), file.path(folder, "mixed.xpt"), version = 5, name = "MIXED")
write.dbf(read_source("dbf"), file.path(folder, "mixed.dbf"))
