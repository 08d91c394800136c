|****************************************************
|**      Verilog 01 file -> IRSIM cmd file         **
|**    by tranzo (Version  Jul  1 2016)            **
|****************************************************
|* Source File =  include_no_lf.sp              
|* Time Magnification = x100.000000 (Time Step Values are Multiplied.)
