* only DC sources: the walk ends at the end time
VDD vdd 0 3.3
VS sel 0 3.3
VR rst 0 0
R1 sel rst 10k
.tran 0 0.05n
