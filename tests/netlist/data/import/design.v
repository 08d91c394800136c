// Two cells and a top module that uses them.
`timescale 1ns/1ps
module inv (A, Y);
  input A;
  output Y;
  assign Y = ~A;
endmodule

module nand2 (A, B, Y);
  input A;
  input B;
  output Y;
  assign Y = ~(A & B);
endmodule

/* the top level:
   a bus, named and positional connections, an escaped instance name */
module top (a, b, y, io);
  input a;
  input [1:0] b;
  output y;
  inout io;
  wire w;
  wire [0:3] spare;
  nand2 u1 (.A(a), .B(b[1]), .Y(w));
  inv \u2.g (w, y);
  inv u3 (.A(b[0]), .Y(io));
endmodule
