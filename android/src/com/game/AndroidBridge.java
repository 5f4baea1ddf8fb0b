package com.game;

import android.app.Activity;
import android.content.Intent;
import android.net.Uri;

import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.Executor;
import java.util.function.Consumer;

/**
 * The Java half of the game's ads and pages bridge. The game obtains the one instance through
 * {@link #getInstance()} and calls the methods below by name from its own thread; none of them
 * waits for an ad.
 *
 * <p>The outcome of each rewarded video goes back to the game as messages through
 * {@link #nativeSendMessage}, which the game's native code registers: at most one of
 * "onCallRewardedVideo" (reward earned) or "onFailRewardedVideo" (no video), always before
 * "onCloseRewardedVideo" (video dismissed) when the network reports them in that order. They are
 * handed to the game thread's executor, so they reach the game in order.
 *
 * <p>The activity calls {@link #attach} before the game starts; until then the methods do nothing
 * and a rewarded video fails at once.
 */
public final class AndroidBridge {

    private static final AndroidBridge INSTANCE = new AndroidBridge();

    private volatile Activity activity;
    private volatile AdNetwork network = new NoAdNetwork();
    private volatile Executor gameThread = Runnable::run;
    private volatile String userPage = "";
    private volatile String privacyPage = "";
    private final Map<String, String> params = new ConcurrentHashMap<>();

    private AndroidBridge() {}

    public static AndroidBridge getInstance() {
        return INSTANCE;
    }

    /**
     * Wires the bridge to the running app: the activity that shows ads and pages, the network
     * behind the ads, and the executor of the game thread (for example a GL view's queueEvent).
     */
    public void attach(Activity activity, AdNetwork network, Executor gameThread) {
        this.network = network != null ? network : new NoAdNetwork();
        this.gameThread = gameThread != null ? gameThread : Runnable::run;
        this.activity = activity;
    }

    /** The web addresses of the user terms and the privacy policy. */
    public void setPages(String userPage, String privacyPage) {
        this.userPage = userPage != null ? userPage : "";
        this.privacyPage = privacyPage != null ? privacyPage : "";
    }

    /** A value the game can read with {@link #getParamExFun}; null removes it. */
    public void setParam(String name, String value) {
        if (name == null) return;
        if (value == null) {
            params.remove(name);
        } else {
            params.put(name, value);
        }
    }

    public void init() {
        onUiThread(a -> network.initialize(a));
    }

    public void showRewardedVideo() {
        final RewardedRequest request = new RewardedRequest();
        if (!onUiThread(a -> network.showRewardedVideo(a, request))) {
            request.onFailed("the game has no activity yet");
        }
    }

    public void showInterstitial() {
        onUiThread(a -> network.showInterstitial(a));
    }

    public void showBanner() {
        onUiThread(a -> network.showBanner(a));
    }

    public void hideBanner() {
        onUiThread(a -> network.hideBanner(a));
    }

    public void showUser() {
        openPage(userPage);
    }

    public void showPrivacy() {
        openPage(privacyPage);
    }

    /** The value set for name, or "" when there is none. */
    public String getParamExFun(String name) {
        final String value = name != null ? params.get(name) : null;
        return value != null ? value : "";
    }

    /** Posts one message to the game; registered by the game's native code. */
    private static native void nativeSendMessage(String method, String argument);

    private void send(String method) {
        gameThread.execute(() -> nativeSendMessage(method, ""));
    }

    private boolean onUiThread(Consumer<Activity> task) {
        final Activity current = activity;
        if (current == null) return false;
        current.runOnUiThread(() -> task.accept(current));
        return true;
    }

    private void openPage(String address) {
        if (address.isEmpty()) return;
        onUiThread(a -> {
            try {
                a.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(address)));
            } catch (RuntimeException noBrowser) {
                // A device without a browser simply shows no page; the game goes on.
            }
        });
    }

    /** Turns a network's reports for one video into the game's messages, each at most once. */
    private final class RewardedRequest implements AdNetwork.RewardedListener {
        private boolean answered;
        private boolean closed;

        @Override
        public synchronized void onRewarded() {
            if (answered) return;
            answered = true;
            send("onCallRewardedVideo");
        }

        @Override
        public synchronized void onFailed(String reason) {
            if (answered) return;
            answered = true;
            send("onFailRewardedVideo");
        }

        @Override
        public synchronized void onClosed() {
            if (closed) return;
            closed = true;
            send("onCloseRewardedVideo");
        }
    }
}
