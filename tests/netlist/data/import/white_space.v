// Form feeds, a lone CR, escaped names in brace groups and a chain of powers, each as Verilog
// reads them.
module paged (a, y);
inputa;
outputy;
notg(y,a);
endmodule

module pair (A, Y);
input [1:0] A;
output Y;
and g (Y, A[1], A[0]);
endmodule

module groups (\x,y , c, \s[1] , d, y, w, z);
input \x,y, c, \s[1] , d;
output [1:0] y, w;
output z;
not g [1:0] (y, {\x,y , c});
pair p [1:0] (.A({\x,y , c, \s[1] , d}), .Y(w));
pair q (.A({\s[1] , d}), .Y(z));
endmodule

module powers (a);
parameter P = 2 ** 3 ** 0;
input [P:0] a;
endmodule
