8             model
N             constrain
N             reverse signs
30            quadrature points
EXAMPLE.DAT
(I5,1X,15I1)
15            items
N             same categories for every item
6
6
6
6
6
6
6
6
6
6
6
6
6
6
6
N             recode
N             same cutoff for every item
2
2
2
2
2
2
2
2
2
2
2
2
2
2
2
Y             discard items
1             how many
15
Y             discard respondents
2             how many
7
800
Y             give the signs
-
-
-
-
-
-
-
+
+
+
+
+
+
+
+
50            outer cycles
10            inner cycles
10            scoring iterations for thresholds
10            scoring iterations for items
0.001         criterion
Y             plots
10            fit plot groups
20            theta-delta groups
Y             fit statistics
10            fit groups
N             print fit for every respondent
2.576         item t cut-off
0.01          item alpha
3.291         person t cut-off
0.001         person alpha
2.576         localized cut-off
