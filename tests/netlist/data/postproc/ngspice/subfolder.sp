* a divider whose parts live in a subfolder
.include 'sub/parts.spice'
V1 in 0 2
.op
.end
