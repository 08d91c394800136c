* a filter on indented corner sections
  .lib 'corners.ngspice' typical
V1 in 0 1.8
R1 in mid {rsh * 10}
R2 mid 0 {rsh * 20 * (1 + sw_stat_global)}
C1 mid 0 {cunit * 100}
.op
.end
