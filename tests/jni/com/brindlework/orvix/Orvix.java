package com.brindlework.orvix;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

// The host activity class as the game's library sees it, on a desktop JVM: it loads the library, answers the
// static methods the game calls (recording each call) and calls every native entry point, its own and those
// of the engine's renderer (OxRenderer), which start the game, run its frames and take its input as an
// Android host does. Both directions cross a real JNI boundary. Prints one line per failed check and a
// closing "N passed, N failed" line; the exit code is 1 when anything failed.
//
// Usage: java -cp <classes> com.brindlework.orvix.Orvix <liborvix_jni.so> <liborvix_jni_probe.so> <packaged>
public final class Orvix {
    private static final List<String> calls = new ArrayList<>();
    private static int passed = 0;
    private static int failed = 0;

    // android.view.KeyEvent's codes of the back and menu keys.
    private static final int KEYCODE_BACK = 4;
    private static final int KEYCODE_MENU = 82;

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

    // Whether some line of the log starts with the text.
    private static boolean hasLineStarting(List<String> log, String start) {
        for (String line : log) {
            if (line.startsWith(start)) {
                return true;
            }
        }
        return false;
    }

    private static void frames(int count) {
        for (int k = 0; k < count; ++k) {
            OxRenderer.nativeRender();
        }
    }

    private static void checkScreen(String what, String expected) {
        String seen = JniProbe.runningScreen();
        check(what + " shows " + expected, expected.equals(seen), seen);
    }

    // Start-up, frames, the background, a lost surface, a resized surface, touches and keys, as the Android
    // host's renderer and activity deliver them.
    private static void driveTheRenderer(String content) {
        JniProbe.useContent(content);
        OxRenderer.nativeTouchesBegin(0, 10, 10);
        OxRenderer.nativeOnSurfaceChanged(960, 640);
        check("the back key before the start is left to the host", !OxRenderer.nativeKeyDown(KEYCODE_BACK),
                "taken");
        checkScreen("nothing before the start", "");
        takeLog();

        OxRenderer.nativeInit(960, 640);
        checkLog("nativeInit", "event launch resetResolution", "event launch runWithScene KivBeginningScene");
        frames(1);
        checkScreen("the first frame", "KivBeginningScene");

        // In the background frames draw nothing and the launch scene's two seconds do not pass.
        OxRenderer.nativeOnPause();
        checkLog("nativeOnPause", "event background stopAnimation");
        frames(300);
        checkScreen("300 frames in the background", "KivBeginningScene");
        OxRenderer.nativeOnResume();
        checkLog("nativeOnResume", "event foreground startAnimation");
        frames(125);
        checkScreen("two seconds after the launch scene", "KivWarnningScene");
        frames(125);
        checkScreen("two seconds after the notice", "KivMainScene");

        // The surface was lost and made again: the graphics state is rebuilt, the game stays as it was.
        JniProbe.watchBackKeyAndNotices();
        OxRenderer.nativeInit(1280, 720);
        checkLog("a second nativeInit", "notice event_come_to_foreground");
        check("a second nativeInit keeps the design size", "960x640".equals(JniProbe.designSize()),
                JniProbe.designSize());
        checkScreen("a second nativeInit", "KivMainScene");

        // The surface doubles: touches are read in its pixels (origin top left) against the same design.
        OxRenderer.nativeOnSurfaceChanged(1920, 1280);
        float[] start = JniProbe.designPoint("start_game");
        check("the title's start button is shown", start != null, "no start_game");
        if (start == null) {
            return;
        }
        float x = start[0] * 2;
        float y = (640 - start[1]) * 2;
        // A finger the system takes away, and one that slides off the button before it lifts, press nothing.
        OxRenderer.nativeTouchesBegin(5, x, y);
        frames(1);
        OxRenderer.nativeTouchesCancel(new int[] {5}, new float[] {x}, new float[] {y});
        OxRenderer.nativeTouchesBegin(6, x, y);
        frames(1);
        OxRenderer.nativeTouchesMove(new int[] {6}, new float[] {20}, new float[] {20});
        OxRenderer.nativeTouchesEnd(6, 20, 20);
        frames(60);
        checkScreen("a cancelled and a slid-off press", "KivMainScene");
        List<String> log = takeLog();
        check("a cancelled or slid-off press plays no button sound",
                !hasLineStarting(log, "event sound play sound/sys_open.mp3"), log);

        // A tap: finger 7 down, a frame, up on the button.
        OxRenderer.nativeTouchesBegin(7, x, y);
        frames(1);
        OxRenderer.nativeTouchesEnd(7, x, y);
        log = takeLog();
        check("a tap on start plays the open sound",
                hasLineStarting(log, "event sound play sound/sys_open.mp3"), log);
        frames(45);
        checkScreen("the tap on start", "KivSaveScene");

        // The back key goes to the game; the menu key stays the host's.
        check("the back key is taken", OxRenderer.nativeKeyDown(KEYCODE_BACK), "not taken");
        checkLog("the back key", "back key");
        check("the menu key is left to the host", !OxRenderer.nativeKeyDown(KEYCODE_MENU), "taken");
        check("the menu key reaches nothing", takeLog().isEmpty(), "log lines");

        // Broken finger arrays: what all of them hold, or nothing, with a line each.
        OxRenderer.nativeTouchesMove(new int[] {1, 2}, new float[] {1}, new float[] {1, 2});
        checkLog("arrays of different lengths",
                "nativeTouchesMove: 2 ids, 1 x and 2 y positions; taking 1 fingers");
        OxRenderer.nativeTouchesCancel(null, new float[] {1}, null);
        checkLog("a null array", "nativeTouchesCancel: no fingers (a null array)");

        JniProbe.shutdown();
        checkLog("the end of the application", "event teardown purgeLayoutLoaders");
        frames(1);
        checkScreen("after the end", "");
    }

    public static void main(String[] args) {
        if (args.length != 3) {
            System.out.println("usage: Orvix <liborvix_jni.so> <liborvix_jni_probe.so> <packaged folder>");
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

        driveTheRenderer(args[2]);

        JniProbe.uninstall();
        System.out.println("JNI: " + passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
