* CMOS inverter pair for tranzo: a clocked inverter and a PWL-driven one
* (translate with: tranzo examples/tranzo/inverter.sp OUTSTEM)
* IRSIM knows ground only as gnd (tranzo writes gnd and vss as Gnd), not as node 0.
.model nch nmos level=1
.model pch pmos level=1
VDD vdd gnd DC 1.8
VCLK clk gnd PULSE(0 1.8 2n 0.5n 0.5n 4.5n 10n)
VIN in gnd PWL(0 0 5n 0 5.5n 1.8 15n 1.8 15.5n 0)
* first inverter: clk -> clkb
MP1 clkb clk vdd vdd pch l=0.18u w=2u
MN1 clkb clk gnd gnd nch l=0.18u w=1u
* second inverter: in -> out, with a wire resistance and a load
MP2 out in vdd vdd pch l=0.18u
+ w=2u
MN2 out in gnd gnd nch l=0.18u w=1u
Rw out load 500
Cl load gnd 10f
.tran 0.5n 25n
.save clkb out load
.end
