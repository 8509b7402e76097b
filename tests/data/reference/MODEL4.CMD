4             model
Y             constrain thresholds
N             reverse initial signs
15            quadrature points
MODEL4.DAT
(I5,1X,8I1)
8             items
Y             categories constant
4             categories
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
