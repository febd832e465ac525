package com.parcelrush.game;

// Drives the native library as the Android app does: load, start-up with the surface size, frames,
// then a second start-up (the GL context was re-created), then more frames with touches.
// Usage: JniHarness <library> <asset root> <data folder> <frames> [<frame>:<phase>:<x>:<y> ...]
public class JniHarness {
    public static void main(String[] args) {
        System.load(args[0]);
        ParcelRushRenderer.nativeSetPaths(args[1], args[2]);
        int frames = Integer.parseInt(args[3]);

        ParcelRushRenderer.nativeInit(960, 640);
        for (int i = 0; i < 10; i++) ParcelRushRenderer.nativeRender();
        ParcelRushRenderer.nativeInit(960, 640);
        for (int frame = 0; frame < frames; frame++) {
            for (int i = 4; i < args.length; i++) {
                String[] touch = args[i].split(":");
                if (Integer.parseInt(touch[0]) == frame) {
                    ParcelRushRenderer.nativeTouch(Integer.parseInt(touch[1]), 1, Float.parseFloat(touch[2]),
                                                   Float.parseFloat(touch[3]));
                }
            }
            ParcelRushRenderer.nativeRender();
        }
        System.out.println("adRequests=" + ParcelRushActivity.adRequests + " lastArgument="
                           + ParcelRushActivity.lastArgument);
    }
}
