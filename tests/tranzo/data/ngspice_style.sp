* ngspice style: DC values before PULSE and PWL, V() in .save, a control block
VDD vdd 0 DC 1.8
VA a 0 DC 0 PULSE(0 1.8 1n 1n 1n 3n 10n)
VB b 0 dc 0 pwl(0 0 4n 0 5n 1.8)
MN1 y a mid 0 nch l=0.18u w=1u
MN2 mid b 0 0 nch l=0.18u w=1u
MP1 y a vdd vdd pch l=0.18u w=1u
MP2 y b vdd vdd pch l=0.18u w=1u
.tran 1n 8n
.save V(y) v(mid)
.control
run
meas tran tfall when v(y)=0.9 fall=1
let half = v(y) / 2
if half > 0.5
  print half
end
tran 1n 100n
linearize
.endc
.end
