parcel-rush-solution version 0.1.0 stage 3 fnv1a64 0x0c6a8e1f2b3c4d
