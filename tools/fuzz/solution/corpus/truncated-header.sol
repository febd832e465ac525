parcel-rush-solution
