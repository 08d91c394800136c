|****************************************************
|**      Verilog 01 file -> IRSIM cmd file         **
|**    by tranzo (Version  Jul  1 2016)            **
|****************************************************
|* Source File =  ngspice_style.sp              
|* Time Magnification = x100.000000 (Time Step Values are Multiplied.)
w mid
w y
w a
w b
l a
l b
s 100.000000
l a
l b
s 100.000000
h a
l b
s 100.000000
s 100.000000
h a
l b
s 100.000000
h a
h b
s 100.000000
l a
h b
s 100.000000
s 100.000000
l a
h b
