* Several subcircuits; headers continue on "+" lines
.SUBCKT INV A Y
* a comment between a header and its continuation
+ OUT Q1 qb
+   VDD vss GND gnd1 gn
M1 Y A VSS VSS nch
.ENDS

  .subckt amp in out vdd gnd PARAMS: gain = 2
R1 in out 1k
.ends amp
.Global vdd
.subckt empty
.ends
.global vdd
