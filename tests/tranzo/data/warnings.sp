* unsupported parts, a floating source and a missing include
.include no_such_file.inc
VDD vdd 0 5
V1 in out dc 1
V2 osc 0 sin(0 1 1meg)
L1 a b 1n
Q1 c b e npn
I1 a 0 1m
D1 a b dio
M1 out in 0 0 nch l=1u w=1u
.end
