**********************************************************************
* Top Level: bench (@ROOT@/design/bench.trz)
**********************************************************************
Va1 a[1] 0 DC 1.8 
Va0 a[0] 0 DC 0 
X0 a[1] a[0] out top 
C0 out 0 10f
Vdd VDD 0 DC 1.8
* Level-1 models and the sweep of the example bench: out = in[1] OR in[0], in[0] held low.
.model nch nmos level=1 vto=0.5 kp=100u
.model pch pmos level=1 vto=-0.5 kp=50u
.dc Va1 0 1.8 1.8
.print dc v(out)
**********************************************************************
* SubCircuit: top (@ROOT@/design/top.trz)
**********************************************************************
.SUBCKT top in[1] in[0] out 
XI[1] in[1] mid[1] inv 
XI[0] in[0] mid[0] inv 
X0 mid[1] mid[0] out nand2 
.ENDS
**********************************************************************
* SubCircuit: inv (@ROOT@/design/inv.trz)
**********************************************************************
.SUBCKT inv A Y
M0 Y A VDD VDD pch W=2u L=0.18u
M1 Y A 0 0 nch W=1u L=0.18u
.ENDS
**********************************************************************
* SubCircuit: nand2 (@ROOT@/design/nand2.trz)
**********************************************************************
.SUBCKT nand2 A B Y
M0 Y A VDD VDD pch W=2u L=0.18u
M2 Y A net_1 0 nch W=2u L=0.18u
M3 net_1 B 0 0 nch W=2u L=0.18u
M1 Y B VDD VDD pch W=2u L=0.18u
.ENDS
.GLOBAL  VDD
.END
