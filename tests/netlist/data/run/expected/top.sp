**********************************************************************
* Top Level: top (@ROOT@/design/top.trz)
**********************************************************************
XI[1] in[1] mid[1] inv 
XI[0] in[0] mid[0] inv 
X0 mid[1] mid[0] out nand2 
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
