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

    // The packaged files the application reads.
    static native void useContent(String folder);

    // The running scene's screen (the class of its first child for a plain scene); "" while none runs.
    static native String runningScreen();

    // The centre of the shown node of that name in the running scene, in design points (origin bottom left);
    // null when there is none.
    static native float[] designPoint(String name);

    // The design size, "<width>x<height>".
    static native String designSize();

    // From now on the back key (logged "back key") and the engine notice "event_come_to_foreground" (logged
    // "notice event_come_to_foreground") are noted in the log.
    static native void watchBackKeyAndNotices();

    // Ends the application as the process does (its teardown).
    static native void shutdown();
}
