// Drives every input of the example top cell: out = in[1] | in[0].
module top_tb;
  reg [1:0] in;
  wire out;
  integer i;
  integer errors;
  top dut(.in(in), .out(out));
  initial begin
    errors = 0;
    for (i = 0; i < 4; i = i + 1) begin
      in = i;
      #1;
      if (out !== (in[1] | in[0])) begin
        $display("FAIL in=%b out=%b", in, out);
        errors = errors + 1;
      end
    end
    if (errors == 0)
      $display("PASS");
    $finish;
  end
endmodule
