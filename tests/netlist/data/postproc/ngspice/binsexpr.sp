* binned cards whose values the simulator evaluates
.param dvt = agauss(0, 0, 3) vsel = 1
.param vshift = {vsel == 1 ? 0.02 : -0.02}
.model nch.1 nmos level=49 version=3.3 lmin=1e-07 lmax=5e-07 wmin=1e-06 wmax=1e-05
+ vth0={0.4 + vshift + dvt} tox=4e-09
.model nch.2 nmos level=49 version=3.3 lmin=5e-07 lmax=2e-06 wmin=1e-06 wmax=1e-05
+ vth0='0.6 + dvt' tox={4e-09 * 1.0} u0=0.04
V1 d1 0 1.8
V2 d2 0 1.8
VG g 0 1.2
M1 d1 g 0 0 nch L=0.3u W=2u
M2 d2 g 0 0 nch L=1u W=2u
.op
.end
