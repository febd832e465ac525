package com.parcelrush.game;

// The native entry points the app's GL renderer calls.
public class ParcelRushRenderer {
    public static native void nativeSetPaths(String assetRoot, String dataFolder);
    public static native void nativeInit(int width, int height);
    public static native void nativeRender();
    public static native void nativeTouch(int phase, int id, float x, float y);
    public static native void nativeBackKey();
    public static native void nativeOnPause();
    public static native void nativeOnResume();
}
