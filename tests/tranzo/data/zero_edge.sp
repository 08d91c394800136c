* a pulse with ideal edges: high from 1 to 4 ns, again from 11 ns
VDD vdd 0 3.3
V1 in 0 pulse(0 3.3 1n 0 0 3n 10n)
.tran 1n 12n
.end
