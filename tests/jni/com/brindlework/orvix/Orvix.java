package com.brindlework.orvix;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

// The host activity class as the game's library sees it, on a desktop JVM: it loads the library, answers the
// static methods the game calls (recording each call) and calls every native entry point. Both directions cross
// a real JNI boundary. Prints one line per failed check and a closing "N passed, N failed" line; the exit code
// is 1 when anything failed.
//
// Usage: java -cp <classes> com.brindlework.orvix.Orvix <liborvix_jni.so> <liborvix_jni_probe.so>
public final class Orvix {
    private static final List<String> calls = new ArrayList<>();
    private static int passed = 0;
    private static int failed = 0;

    private Orvix() {}

    public static void record(String call) {
        calls.add(call);
    }

    private static String joined(String... parts) {
        return String.join("|", parts);
    }

    // --- the host's static methods, as the game calls them

    public static void PayRMB(String productId, int price) {
        record("PayRMB " + productId + "|" + price);
    }

    public static void startGetTime(float timeout) {
        record("startGetTime " + timeout);
    }

    public static String getMyUUID() {
        record("getMyUUID");
        return "0f8c2b1e-6d3a-4c55-9e21-7b4a90d1c3e8";
    }

    public static boolean isMusicEnabled() {
        record("isMusicEnabled");
        return true;
    }

    public static String getVersion() {
        record("getVersion");
        return "1.0.3";
    }

    public static void addLocalPush(String title, String content, String date, String hour, String minute) {
        record("addLocalPush " + joined(title, content, date, hour, minute));
    }

    public static void clearAllPush() {
        record("clearAllPush");
    }

    public static boolean isWXInstalled() {
        record("isWXInstalled");
        return true;
    }

    public static boolean isWeiboInstalled() {
        record("isWeiboInstalled");
        return false;
    }

    public static void shareTextToWX(String text, int type) {
        record("shareTextToWX " + joined(text, "" + type));
    }

    public static void shareImgToWX(String image, int type) {
        record("shareImgToWX " + joined(image, "" + type));
    }

    public static void shareUrlToWX(String title, String content, String url, int type) {
        record("shareUrlToWX " + joined(title, content, url, "" + type));
    }

    public static void shareTextToWB(String text) {
        record("shareTextToWB " + text);
    }

    public static void shareImgToWB(String image) {
        record("shareImgToWB " + image);
    }

    public static void shareUrlToWB(String title, String content, String url) {
        record("shareUrlToWB " + joined(title, content, url));
    }

    public static String getCustomProperty(String name) {
        record("getCustomProperty " + name);
        if ("review1.0.3".equals(name)) {
            return "1";
        }
        if ("NoticeSwitch1.0.3".equals(name)) {
            return "1 ";
        }
        return null;
    }

    public static void MobclickAgentEvents(String name, String[] keys, String[] values) {
        record("MobclickAgentEvents " + name + " " + Arrays.toString(keys) + " " + Arrays.toString(values));
    }

    // --- the game's entry points

    public static native void onPayRMB(String productId);
    public static native void shareResult(int code);
    public static native void onInternetTimeSuccess(int seconds);
    public static native void onInternetTimeFailed(int code);
    public static native void offerwallConsume(int value);
    public static native void addCoin(int value);
    public static native void addYuanbao(int value);
    public static native void onBackKey();
    public static native void onExitGame();

    // --- checks

    private static void check(String what, boolean ok, Object seen) {
        if (ok) {
            ++passed;
            return;
        }
        ++failed;
        System.out.println("FAILED: " + what + "; seen: " + seen);
    }

    private static void checkEqual(String what, List<String> expected, List<String> seen) {
        if (expected.equals(seen)) {
            ++passed;
            return;
        }
        ++failed;
        System.out.println("FAILED: " + what);
        int n = Math.max(expected.size(), seen.size());
        for (int k = 0; k < n; ++k) {
            String e = k < expected.size() ? expected.get(k) : "(nothing)";
            String s = k < seen.size() ? seen.get(k) : "(nothing)";
            System.out.println((e.equals(s) ? "    " : "  * ") + "expected " + e + "  seen " + s);
        }
    }

    private static List<String> takeLog() {
        return Arrays.asList(JniProbe.takeLog());
    }

    // The game's log after one entry point holds each of the lines.
    private static void checkLog(String what, String... lines) {
        List<String> log = takeLog();
        for (String line : lines) {
            check(what + " logs \"" + line + "\"", log.contains(line), log);
        }
    }

    public static void main(String[] args) {
        if (args.length != 2) {
            System.out.println("usage: Orvix <liborvix_jni.so> <liborvix_jni_probe.so>");
            System.exit(2);
        }
        System.load(args[0]);
        System.load(args[1]);
        JniProbe.install();

        // The game calls the host.
        List<String> answers = Arrays.asList(JniProbe.callBridges());
        checkEqual("the host methods the bridges call, with their arguments", Arrays.asList(
                "PayRMB com.vostrelgame.kemtr.yb1|2",
                "startGetTime 30.0",
                "elapsedRealtime",
                "isMusicEnabled",
                "getVersion",
                "getMyUUID",
                "addLocalPush \u6807\u9898\ud83d\ude00|Come back|2024-03-02|09|30",
                "clearAllPush",
                "isWXInstalled",
                "isWeiboInstalled",
                "shareTextToWX hello|1",
                "shareImgToWX program/share|0",
                "shareUrlToWX title|content|https://example.invalid/|1",
                "shareTextToWB hello",
                "shareImgToWB program/share",
                "shareUrlToWB title|content|https://example.invalid/",
                "getCustomProperty review1.0.3",
                "getCustomProperty null",
                "getVersion",
                "getCustomProperty review1.0.3",
                "getVersion",
                "getCustomProperty NoticeSwitch1.0.3",
                "MobclickAgentEvents um_level [level, story] [3, 4010101]",
                "MobclickAgentEvents no_values [] []"), calls);
        checkEqual("the host's answers as the game reads them", Arrays.asList(
                "getTickCountInSecond " + (android.os.SystemClock.UPTIME_MILLIS / 1000),
                "isMusicEnabled 1",
                "getVersion 1.0.3",
                "getDeviceId 0f8c2b1e-6d3a-4c55-9e21-7b4a90d1c3e8",
                "isWXInstalled 1",
                "isWeiboInstalled 0",
                "getCustomProperty review1.0.3 1",
                "getCustomProperty null ",
                "isReviewSwitchOn 1",
                "isNoticeSwitchOn 0"), answers);

        String host = "com/brindlework/orvix/Orvix";
        check("PayRMB is found", JniProbe.hasHostMethod(host, "PayRMB", "(Ljava/lang/String;I)V"), "not found");
        check("a wrong signature is not found", !JniProbe.hasHostMethod(host, "PayRMB", "(Ljava/lang/String;)V"),
                "found");
        check("a missing method is not found", !JniProbe.hasHostMethod(host, "getBinaryPath", "()V"), "found");
        check("a missing class is not found",
                !JniProbe.hasHostMethod("com/brindlework/orvix/Missing", "PayRMB", "(Ljava/lang/String;I)V"),
                "found");
        takeLog();
        calls.clear();

        // The host calls the game.
        onPayRMB("com.vostrelgame.kemtr.yb1");
        checkLog("onPayRMB", "onProductPurchased com.vostrelgame.kemtr.yb1");
        onPayRMB("");
        onPayRMB(null);
        check("an empty or null product id is ignored", takeLog().isEmpty(), "log lines");

        shareResult(0);
        checkLog("shareResult(0)", "shareResult 1");
        shareResult(3);
        checkLog("shareResult(3)", "shareResult 0");

        onInternetTimeSuccess(1709283600);
        checkLog("onInternetTimeSuccess", "onTimeSuccesslllll = 1709283600", "listener success 1709283600");
        onInternetTimeSuccess(-1);
        checkLog("onInternetTimeSuccess(-1)", "listener success 4294967295");
        onInternetTimeFailed(7);
        checkLog("onInternetTimeFailed", "onInternetTimeFailed = 7", "listener error 7");

        offerwallConsume(5);
        addCoin(100);
        addYuanbao(10);
        onBackKey();
        onExitGame();
        check("the entry points without effect log nothing", takeLog().isEmpty(), "log lines");
        check("the entry points without effect call no host method", calls.isEmpty(), calls);

        JniProbe.uninstall();
        System.out.println("JNI: " + passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
