// Escaped identifiers that spell plain ones, and a keyword that stays escaped, as Verilog
// reads them.
module inv (A, Y);
input A;
output Y;
not g (Y, A);
endmodule

module \joined (\a , y, z, k);
input \a ;
output y;
output [1:0] z;
output k;
wire n1;
wire \input ;
inv g1 (.A(a), .Y(\n1 ));
inv g2 (.A(n1), .Y(y));
inv \g3 (.\A (\n1 ), .Y(\z [1]));
inv g4 (.A(\n1 ), .Y(z[0]));
inv g5 (.A(\a ), .Y(\input ));
inv g6 (.A(\input ), .Y(k));
endmodule
