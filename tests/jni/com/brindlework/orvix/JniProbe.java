package com.brindlework.orvix;

// Test-only natives (tests/jni/JniProbe.cpp): drive the game's bridges and read what the game logged.
final class JniProbe {
    private JniProbe() {}

    // Creates the bridges and starts collecting the game's log lines and events.
    static native void install();

    // Deletes the bridges and the run's writable folder.
    static native void uninstall();

    // Calls every bridge operation that reaches the host; gives the game's answers as "<operation> <value>".
    static native String[] callBridges();

    // Whether the game's host-call facility finds the method through JNI.
    static native boolean hasHostMethod(String className, String method, String signature);

    // The game's log lines and events ("event <category> <text>") since the last call.
    static native String[] takeLog();
}
