* two subcircuit transistors on PDK-style models, a global named like their parameters
.param l = 0.5u
.include 'pdkmodels.spice'
.param vdd = 1.8 rload = {vdd * 1k}
Vdd vdd 0 {vdd}
Vin in 0 pulse(0 {vdd} 1n 0.5n 0.5n 2n 5n)
R1 vdd out1 {rload}
Xn1 out1 in 0 0 nfet_lv l=0.3 w=2
R2 vdd out2 r = {rload * 2}
Xn2 out2 in 0 0 nfet_lv l=2 w=4 mult=2
C1 out1 0 10f
C2 out2 0 20f
.tran 0.1n 8n
.end
