* the line after an include of a file without a final line feed
.include tail_no_lf.inc
R2 c d 2k
.end
