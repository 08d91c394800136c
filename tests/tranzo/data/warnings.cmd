|****************************************************
|**      Verilog 01 file -> IRSIM cmd file         **
|**    by tranzo (Version  Jul  1 2016)            **
|****************************************************
|* Source File =  warnings.sp                   
|* Time Magnification = x100.000000 (Time Step Values are Multiplied.)
w in
l in
