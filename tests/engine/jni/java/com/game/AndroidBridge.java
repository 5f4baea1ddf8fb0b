package com.game;

import java.util.ArrayList;
import java.util.List;

/**
 * Test double of the app's Java side: records every call the game makes and misbehaves on
 * demand (throws from a chosen method, returns null from getInstance or getParamExFun), and
 * sends messages to the game from a Java thread of its own.
 */
public final class AndroidBridge {

    private static final AndroidBridge INSTANCE = new AndroidBridge();
    private static final List<String> calls = new ArrayList<>();
    private static boolean instanceMissing;
    private static boolean nullParams;
    private static String throwingMethod = "";

    private AndroidBridge() {}

    public static AndroidBridge getInstance() {
        record("getInstance");
        synchronized (AndroidBridge.class) {
            return instanceMissing ? null : INSTANCE;
        }
    }

    public void init() {
        record("init");
    }

    public void showRewardedVideo() {
        record("showRewardedVideo");
    }

    public void showInterstitial() {
        record("showInterstitial");
    }

    public void showBanner() {
        record("showBanner");
    }

    public void hideBanner() {
        record("hideBanner");
    }

    public void showUser() {
        record("showUser");
    }

    public void showPrivacy() {
        record("showPrivacy");
    }

    public String getParamExFun(String param) {
        record("getParamExFun");
        synchronized (AndroidBridge.class) {
            return nullParams ? null : "value of " + param;
        }
    }

    private static synchronized void record(String method) {
        calls.add(method);
        if (method.equals(throwingMethod)) {
            throw new IllegalStateException("thrown on request in " + method);
        }
    }

    // Controls for the test, called through JNI.

    public static synchronized void reset() {
        calls.clear();
        instanceMissing = false;
        nullParams = false;
        throwingMethod = "";
    }

    /** The calls since the last take, oldest first, one per line. */
    public static synchronized String takeCalls() {
        final String taken = String.join("\n", calls);
        calls.clear();
        return taken;
    }

    public static synchronized void throwIn(String method) {
        throwingMethod = method;
    }

    public static synchronized void setInstanceMissing(boolean missing) {
        instanceMissing = missing;
    }

    public static synchronized void setNullParams(boolean returnNull) {
        nullParams = returnNull;
    }

    /** Sends one message from a new Java thread, as an ad SDK's callback would, and waits for it. */
    public static void sendFromThread(String method, String argument) throws InterruptedException {
        final Thread sender = new Thread(() -> nativeSendMessage(method, argument), "ad-callback");
        sender.start();
        sender.join();
    }

    private static native void nativeSendMessage(String method, String argument);
}
