#!/usr/bin/env bash
# Makes docs/performance.png, command time against Age for the three figures, from what
# figure-bench printed (its console table).
set -euo pipefail
report=$1
out=${2:-docs/performance.png}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# Rows look like: BM_TreeCommand/12   40.1 ms   40.0 ms   17
for figure in Sierpinski Tree Dragon; do
  awk -v name="BM_${figure}Command/" '
    index($1, name) == 1 {
      age = substr($1, length(name) + 1)
      ms = $2; if ($3 == "us") ms /= 1000; if ($3 == "ns") ms /= 1000000; if ($3 == "s") ms *= 1000
      if (age + 0 <= 64) print age, ms
    }' "$report" > "$data/$figure.dat"
done

gnuplot <<GNUPLOT
set terminal pngcairo size 900,540 font "DejaVu Sans,11"
set output "$out"
set title "Each command end to end (clear, walk, raster) on a 642 x 480 area"
set xlabel "Age"
set ylabel "milliseconds per command"
set logscale y
set grid
set key top left
set arrow from graph 0, first 100 to graph 1, first 100 nohead dashtype 2 linecolor rgb "#888888"
set arrow from graph 0, first 16 to graph 1, first 16 nohead dashtype 3 linecolor rgb "#888888"
set arrow from graph 0, first 1000 to graph 1, first 1000 nohead dashtype 1 linecolor rgb "#cc4444"
plot "$data/Sierpinski.dat" with linespoints title "Sierpinski", \
     "$data/Tree.dat" with linespoints title "tree, RND 10", \
     "$data/Dragon.dat" with linespoints title "dragon"
GNUPLOT
echo "wrote $out"
