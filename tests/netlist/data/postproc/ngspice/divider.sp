* divider with parameters, a library section and an include
.param vdd=1.8 rtop='2*rbase' rbase=1.5k
.PARAM ratio='sqrt(4)/2+abs(-1)-exp(0)'
.lib 'corners.lib' typical
.include 'load.inc'
V1 in 0 'vdd*ratio'
R1 in mid 'rtop + 500'
R2 mid 0
+ 'rbase/3'
C1 mid 0 10p
.op
.end
