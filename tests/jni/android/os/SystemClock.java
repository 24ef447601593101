package android.os;

// The device's uptime clock, as the game reads it. The test device has been on for 50 days: past 2^32 ms, where
// a 32-bit millisecond count wraps to about 25 seconds.
public final class SystemClock {
    public static final long UPTIME_MILLIS = 50L * 86400L * 1000L;

    private SystemClock() {}

    public static long elapsedRealtime() {
        com.brindlework.orvix.Orvix.record("elapsedRealtime");
        return UPTIME_MILLIS;
    }
}
