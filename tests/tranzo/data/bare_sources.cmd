|****************************************************
|**      Verilog 01 file -> IRSIM cmd file         **
|**    by tranzo (Version  Jul  1 2016)            **
|****************************************************
|* Source File =  bare_sources.sp               
|* Time Magnification = x100.000000 (Time Step Values are Multiplied.)
w a
w b
l a
l b
s 1.000000
h a
l b
s 1.000000
s 1.000000
h a
l b
s 1.000000
l a
l b
s 1.000000
l a
l b
s 1.000000
h a
l b
s 1.000000
s 1.000000
h a
l b
s 1.000000
l a
l b
s 1.000000
l a
l b
l a
l b
