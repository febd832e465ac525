parcel-rush-solution version 0.1.0 stage 1 fnv1a64 98aede57fb215918
0 began 240 320 1
9223372036854775800 ended 240 320 1
