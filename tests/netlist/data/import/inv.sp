.global gnd
* One inverter; the file begins with a byte-order mark
.subckt inv a y vdd w=1u
M1 y a gnd gnd nch w=w l=0.18u
M2 y a vdd vdd pch w=w l=0.18u
.ends
