parcel-rush-solution version 0.1.0 stage 0 fnv1a64 5d0c6a8e1f2b3c4d
