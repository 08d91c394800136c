* inverter on a foundry-style model card
.param vdd=1.8 lmin=.35u
.include 'bsim3.inc'
Vdd vdd 0 'vdd'
Vin in 0 .9
Mn out in 0 0 nch W=2u L='lmin'
Mp out in vdd vdd pch W=4u L=lmin
D1 0 out dm
.op
.end
