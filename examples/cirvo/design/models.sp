* Level-1 models and the sweep of the example bench: out = in[1] OR in[0], in[0] held low.
.model nch nmos level=1 vto=0.5 kp=100u
.model pch pmos level=1 vto=-0.5 kp=50u
.dc Va1 0 1.8 1.8
.print dc v(out)
