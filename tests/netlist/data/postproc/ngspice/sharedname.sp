* a subcircuit whose parameter shares a global's name
.param w=2
.subckt res a b w=1
r1 a b 'w*10'
.ends
V1 in 0 1
x1 in 0 res w=5
x2 in 0 res w=7
r2 in 0 {w*100}
.op
.end
