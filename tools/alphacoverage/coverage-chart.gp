# The alphacoverage table as a chart: one column of panels per mode; from
# the top, drawn coverage divided by true coverage (the grey band is the
# target, 0.8 to 1.25), the error of the blurred picture against the truth,
# and its shimmer under a move of a third of a pixel, against the
# minification. Each point is the mean over textures, placements and both
# aspects; alpha contrast off dashed, on solid; the demo's anisotropic
# filtering in blue, plain trilinear in orange.
# Usage: gnuplot -e "csv='TABLE.csv'" -e "out='CHART.png'" coverage-chart.gp
set terminal pngcairo size 1280,900 font "DejaVu Sans,10"
set output out
set datafile separator ","
set logscale x 2
set xrange [1.8:36]
set xtics (2, 4, 8, 16, 32)
set grid
set multiplot layout 3,3 title "The see-through textures minified, against the true picture (alphacoverage)"

modes = "blend coverage testing"
labels = "'alpha blend' 'alpha to coverage' 'alpha testing'"
filterings = "anisotropic trilinear"
colours = "#1f77b4 #ff7f0e"
measures = "ratio error shimmer"
columns = "9 10 11"
ylabels = "'coverage / true coverage' 'error / true coverage' 'shimmer, 1/3 pixel'"
# The mean of one column over the still cases of a filtering, mode and
# contrast, one line per minification.
means(f, m, c, col) = sprintf("< awk -F, '$1 == \"still\" && $3 == \"%s\" && $7 == \"%s\" && $8 == \"%s\" \
    { s[$5] += $%d; n[$5]++ } END { for (k in s) print k \",\" s[k] / n[k] }' '%s' | sort -t, -g", f, m, c, col, csv)

do for [r = 1:3] {
    col = int(word(columns, r))
    do for [i = 1:3] {
        m = word(modes, i)
        set title (r == 1 ? word(labels, i) : "")
        set ylabel (i == 1 ? word(ylabels, r) : "")
        set xlabel (r == 3 ? "minification" : "")
        if (r == 1) { set yrange [0.5:1.5] } else { set autoscale y }
        if (r == 1) {
            set object 1 rectangle from graph 0, first 0.8 to graph 1, first 1.25 behind fillcolor rgb "#e8e8e8" fillstyle solid noborder
        }
        if (r == 2 && i == 1) { set key top left } else { set key off }
        plot for [f = 1:2] means(word(filterings, f), m, "off", col) using 1:2 with linespoints \
                 dashtype 2 linecolor rgb word(colours, f) pointtype 6 title word(filterings, f)." off", \
             for [f = 1:2] means(word(filterings, f), m, "on", col) using 1:2 with linespoints \
                 dashtype 1 linewidth 2 linecolor rgb word(colours, f) pointtype 7 title word(filterings, f)." on"
        unset object 1
    }
}
unset multiplot
