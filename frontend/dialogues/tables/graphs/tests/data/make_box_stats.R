# R's boxplot.stats of warpbreaks' breaks in every cell of wool x tension and their margins
# ("All"), as the data chart of a table of warpbreaks draws them: the five statistics (lower
# whisker, lower hinge, median, upper hinge, upper whisker) and the outliers joined by ";".
# Run with Rscript from this folder; the test reads only the CSV written here.
d <- warpbreaks
out <- data.frame()
for (w in c(levels(d$wool), "All")) {
  for (t in c(levels(d$tension), "All")) {
    x <- d$breaks[(w == "All" | d$wool == w) & (t == "All" | d$tension == t)]
    s <- boxplot.stats(x)
    out <- rbind(out, data.frame(wool = w, tension = t, n = length(x),
                                 lower = s$stats[1], hinge1 = s$stats[2], median = s$stats[3],
                                 hinge3 = s$stats[4], upper = s$stats[5],
                                 outliers = paste(sort(s$out), collapse = ";")))
  }
}
write.csv(out, "warpbreaks_box_stats.csv", row.names = FALSE)
