8             model
N             constrain thresholds
N             reverse initial signs
30            quadrature points
EXAMPLE.DAT
(I5,1X,15I1)
15            items
Y             categories constant
6             categories
N             subtract 1
Y             cutoff constant
2             cutoff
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
