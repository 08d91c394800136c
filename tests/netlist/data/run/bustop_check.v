// Holds ok at 1 exactly when every bit of bustop reaches its own gate: out = {nand(in[1], en),
// ~in[0]}, o[3:2] = nand(k, en) per bit, o[1:0] = ~in.
module bustop_check(input [1:0] in, input en, input [1:0] k, output ok);
  wire [1:0] out;
  wire [3:0] o;
  bustop dut(.in(in), .en(en), .k(k), .out(out), .o(o));
  assign ok = out == {~(in[1] & en), ~in[0]} && o == {~(k & {2{en}}), ~in};
endmodule
