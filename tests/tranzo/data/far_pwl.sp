* a PWL that holds its level with a point far past the end, and a pulse wider than the run
V1 in 0 pwl(0 0 1n 1.8 1 1.8)
V2 clk 0 pulse(0 1.8 2n 1n 1n 1 0)
.tran 1n 5n
.end
