# The alphacoverage table of the demo's four see-through textures as a
# chart: one column of panels per texture, the coverage divided by the
# texture's true coverage above, the share of fully covered pixels below,
# against the minification, for every mode with alpha contrast off (dashed)
# and on (solid). The grey band is 0.75 to 1.33.
# Usage: gnuplot -e "csv='TABLE.csv'" -e "out='CHART.png'" coverage-chart.gp
set terminal pngcairo size 1280,640 font "DejaVu Sans,10"
set output out
set datafile separator ","
set logscale x 2
set xrange [0.8:40]
set xtics (1, 2, 4, 8, 16, 32)
set grid
set multiplot layout 2,4 title "Coverage of the see-through textures, minified (alphacoverage)"

textures = "fence grate1 grate4b grate"
modes = "blend coverage testing"
colours = "#1f77b4 #2ca02c #d62728"
# The rows of one texture, mode and contrast state, so that lines join them.
rows(t, m, c) = sprintf("< awk -F, '$1 == \"%s\" && $5 == \"%s\" && $6 == \"%s\"' '%s'", t, m, c, csv)

do for [i = 1:4] {
    t = word(textures, i)
    set title t
    set yrange [0:2]
    set ylabel (i == 1 ? "coverage / true coverage" : "")
    set xlabel ""
    set object 1 rectangle from graph 0, first 0.75 to graph 1, first 1.33 behind fillcolor rgb "#e8e8e8" fillstyle solid noborder
    if (i == 2) { set key bottom left } else { set key off }
    plot for [m = 1:3] rows(t, word(modes, m), "off") using 4:8 with linespoints dashtype 2 \
             linecolor rgb word(colours, m) pointtype 6 title word(modes, m)." off", \
         for [m = 1:3] rows(t, word(modes, m), "on") using 4:8 with linespoints dashtype 1 linewidth 2 \
             linecolor rgb word(colours, m) pointtype 7 title word(modes, m)." on"
    unset object 1
}
do for [i = 1:4] {
    t = word(textures, i)
    set title ""
    set yrange [0:1]
    set ylabel (i == 1 ? "solid share (coverage > 0.9)" : "")
    set xlabel "minification"
    set key off
    plot for [m = 1:3] rows(t, word(modes, m), "off") using 4:9 with linespoints dashtype 2 \
             linecolor rgb word(colours, m) pointtype 6 notitle, \
         for [m = 1:3] rows(t, word(modes, m), "on") using 4:9 with linespoints dashtype 1 linewidth 2 \
             linecolor rgb word(colours, m) pointtype 7 notitle
}
unset multiplot
