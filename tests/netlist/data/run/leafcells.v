// Behavioural models of the example's leaf cells.
module inv(input A, output Y);
  assign Y = ~A;
endmodule

module nand2(input A, input B, output Y);
  assign Y = ~(A & B);
endmodule
