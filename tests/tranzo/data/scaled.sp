* extracted layout: sizes in units of the scale option, which may stand after the devices
VDD vdd 0 1.8
VA a 0 pulse(0 1.8 0 1n 1n 4n 10n)
M1 y a gnd gnd nch w=100 l=15 ad=200 as=300 pd=40 ps=50
M2 y a vdd vdd pch W=200 L=15 m=2
.model nch nmos level=1
.model pch pmos level=1
.options reltol=1e-3
+ SCALE = 0.01u gmin=1e-12
.option scale=1u
.option scale={wn}
.tran 1n 20n
.end
