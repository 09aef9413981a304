font hcb7
just center
spac 0.2
hori 1 2;3,4
vert 1,2,3,4
text  @FIELD( 3 x)
