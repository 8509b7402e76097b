3             model
N             constrain thresholds
N             reverse initial signs
17            quadrature points
MODEL3.DAT
(I5,1X,8I2)
8             items
Y             categories constant
5             categories
N             subtract 1
Y             cutoff constant
1             cutoff
N             discard items
N             discard subjects
N             specify signs
50            outer cycles
10            inner cycles
10            scoring iterations for thresholds
10            scoring iterations for items
0.001         convergence criterion
N             plots
N             fit statistics
