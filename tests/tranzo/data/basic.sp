* basic deck: a NAND gate driven by PULSE, PWL and DC sources
.include basic_models.inc
VDD vdd 0 DC 1.8
VSS vss 0 0
VA a gnd PULSE(0 1.8 2n 1n 1n 4n 10n)
VB b 0 pwl(0 0 5n 0 6n 1.8 15n 1.8 16n 0)
VEN en 0 dc 1.8
MP1 y a vdd vdd pch l=0.18u w=2u
MP2 y b vdd vdd pch l=0.18u
+ w=2u m=2
MN1 y a mid gnd nch l=0.18u w=1u ad=0.5p as=0.5p
MN2 mid b VSS GND nch L=0.18u W=1u
Cy y 0 5f
Rw y yout 2k
X1 yout en buf
.tran 1n 20n 0 0.5n
.save yout top:x1:n3
.end
