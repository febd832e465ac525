parcel-rush-solution version 0.1.0 stage 3 fnv1a64 -00000000000001
