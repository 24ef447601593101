package com.brindlework.orvix;

// The engine's renderer class as the game's library exports it: what the host's drawing surface calls from
// its rendering thread. A real host calls nativeInit when the surface exists, nativeOnSurfaceChanged when its
// size changes, nativeRender once per frame it draws, the touch methods for each finger (moves and cancels
// carry every finger of the event), nativeKeyDown for a key press (true: the game took it) and
// nativeOnPause/nativeOnResume with the activity.
public final class OxRenderer {
    private OxRenderer() {}

    public static native void nativeInit(int width, int height);
    public static native void nativeOnSurfaceChanged(int width, int height);
    public static native void nativeRender();
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);
    public static native boolean nativeKeyDown(int keyCode);
    public static native void nativeOnPause();
    public static native void nativeOnResume();
}
