|****************************************************
|**      Verilog 01 file -> IRSIM cmd file         **
|**    by tranzo (Version  Jul  1 2016)            **
|****************************************************
|* Source File =  dc_only.sp                    
|* Time Magnification = x100.000000 (Time Step Values are Multiplied.)
w rst
w sel
l rst
h sel
s 1.000000
s 1.000000
s 1.000000
s 1.000000
s 1.000000
l rst
h sel
