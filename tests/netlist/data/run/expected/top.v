//
// Top Level Schematic File: @ROOT@/design/top.trz
//
// -----------------------------------------------------------------
//  Module : top (@ROOT@/design/top.trz)
// -----------------------------------------------------------------
//
module top( in, out);
  input  [1:0] in;
  output  out;
  wire [1:0] mid;

  inv UI_1_ (.A(in[1]), .Y(mid[1]));
  inv UI_0_ (.A(in[0]), .Y(mid[0]));
  nand2 U0 (.A(mid[1]), .B(mid[0]), .Y(out));
endmodule

//
