* values a simulator evaluates: braces, comparisons and choices
.param vdd = 1.8 corner=1
.param rsel = {corner == 1 ? 2k : 4k}
.param rmul={vdd > 1 ? 1.5 : 1}
V1 in 0 {vdd}
R1 in mid {rsel * rmul}
R2 mid 0 r={ rsel }
.op
.end
