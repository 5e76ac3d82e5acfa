# Writes the R datasets used by the table engine's peer tests as CSV (factors as level codes
# 1..k, NA as an empty field), their factor labels, and R's type-6 quartiles and medians per
# cell and margin, unweighted and with integer frequency weights (each value repeated by its
# weight). Run through make_fixtures.sh; the test reads only the files written here.

tables <- list(
  warpbreaks = list(data = warpbreaks, value = "breaks", rows = "wool", cols = "tension"),
  esoph = list(data = esoph, value = "ncases", rows = "agegp", cols = "alcgp"),
  airquality = list(data = transform(airquality, Month = factor(Month),
                                     Half = factor(ifelse(Day <= 15, "early", "late"))),
                    value = "Ozone", rows = "Month", cols = "Half")
)
weights <- list(
  warpbreaks = function(d) seq_len(nrow(d)) %% 3,
  esoph = function(d) as.integer(d$ncontrols),
  airquality = function(d) d$Day %% 4
)

labels <- data.frame()
quantiles <- data.frame()
for (name in names(tables)) {
  t <- tables[[name]]
  d <- t$data
  w <- weights[[name]](d)
  out <- data.frame(value = d[[t$value]],
                    row = as.integer(d[[t$rows]]),
                    col = as.integer(d[[t$cols]]),
                    weight = w)
  names(out) <- c(t$value, t$rows, t$cols, "weight")
  write.csv(out, paste0(name, ".csv"), row.names = FALSE, na = "")
  for (f in c(t$rows, t$cols)) {
    lv <- levels(factor(d[[f]]))
    labels <- rbind(labels, data.frame(dataset = name, factor = f, code = seq_along(lv), label = lv))
  }
  rowLevels <- c(levels(d[[t$rows]]), "All")
  colLevels <- c(levels(d[[t$cols]]), "All")
  for (weighted in c(0, 1)) {
    for (r in rowLevels) {
      for (cc in colLevels) {
        keep <- (r == "All" | d[[t$rows]] == r) & (cc == "All" | d[[t$cols]] == cc) & !is.na(d[[t$value]])
        x <- d[[t$value]][keep]
        if (weighted == 1) x <- rep(x, w[keep])
        for (s in list(c("lqu", 0.25), c("median", 0.5), c("uqu", 0.75))) {
          v <- if (length(x) == 0) NA else quantile(x, as.numeric(s[2]), type = 6, names = FALSE)
          quantiles <- rbind(quantiles, data.frame(dataset = name, weighted = weighted, statistic = s[1],
                                                   row = r, col = cc, value = v))
        }
      }
    }
  }
}
write.csv(labels, "labels.csv", row.names = FALSE)
quantiles$value <- ifelse(is.na(quantiles$value), "", sprintf("%.17g", quantiles$value))
write.csv(quantiles, "expected_r.csv", row.names = FALSE)
