* voltage sources without their nodes are left out
VDD vdd 0 1.8
V1
V2 in
VSUP vdd
VA a 0 pulse(0 1.8 0 10p 10p 20p 50p)
VB b 0
R1 a b 1k
.tran 0 0.1n
.end
