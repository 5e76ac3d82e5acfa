# For each model: R's model.matrix of its formula beside the columns a fit names.
# Usage: Rscript model_matrix_ranks.R data.csv models.csv
#   data.csv: the columns a and b (factor levels) and x (a variate), one row per unit
#   models.csv: case, formula (right-hand side), coding (first, last or all), fitted (a CSV file
#               of the fitted columns, the constant among them when it is fitted)
# Prints per model: case, model.matrix's columns and rank, the fitted columns and their rank,
# and the rank of both together (equal to each rank when both span one space).
args <- commandArgs(trailingOnly = TRUE)
data <- read.csv(args[1])
data$a <- factor(data$a)
data$b <- factor(data$b)
models <- read.csv(args[2], stringsAsFactors = FALSE)
rank <- function(m) qr(m, tol = 1e-9)$rank
for (i in seq_len(nrow(models))) {
  formula <- as.formula(paste("~", models$formula[i]))
  factors <- intersect(c("a", "b"), all.vars(formula))
  coding <- lapply(factors, function(f) switch(models$coding[i],
    first = "contr.treatment",
    last = "contr.SAS",
    all = contrasts(data[[f]], contrasts = FALSE)))
  names(coding) <- factors
  r <- model.matrix(formula, data, contrasts.arg = if (length(factors)) coding else NULL)
  fitted <- as.matrix(read.csv(models$fitted[i]))
  cat(models$case[i], ncol(r), rank(r), ncol(fitted), rank(fitted), rank(cbind(r, fitted)), "\n")
}
