package com.parcelrush.game;

// Stands in for the app's activity: counts the advertisement requests the native side makes.
public class ParcelRushActivity {
    static int adRequests = 0;
    static String lastArgument = null;

    public static void nativeShowGAD(String argument) {
        adRequests++;
        lastArgument = argument;
    }
}
