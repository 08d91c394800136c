|****************************************************
|**      Verilog 01 file -> IRSIM cmd file         **
|**    by tranzo (Version  Jul  1 2016)            **
|****************************************************
|* Source File =  zero_edge.sp                  
|* Time Magnification = x100.000000 (Time Step Values are Multiplied.)
w in
l in
s 100.000000
h in
s 100.000000
s 100.000000
s 100.000000
l in
s 100.000000
s 100.000000
s 100.000000
s 100.000000
s 100.000000
s 100.000000
s 100.000000
h in
s 100.000000
h in
