parcel-rush-solution version 0.1.0 stage 3 fnv1a64 5d0c6a8e1f2b3c4d
# note
0 began 240 320 1
