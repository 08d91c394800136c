|****************************************************
|**      Verilog 01 file -> IRSIM cmd file         **
|**    by tranzo (Version  Jul  1 2016)            **
|****************************************************
|* Source File =  far_pwl.sp                    
|* Time Magnification = x100.000000 (Time Step Values are Multiplied.)
w clk
w in
l clk
l in
s 100.000000
l clk
h in
s 100.000000
l clk
h in
s 100.000000
h clk
h in
s 100.000000
s 100.000000
h clk
h in
