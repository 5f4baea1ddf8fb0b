package com.game;

import android.app.Activity;

/**
 * An advertising network as the bridge drives it. Each implementation wraps one vendor's SDK, so
 * changing networks touches nothing else. The bridge calls every method on the UI thread and
 * never waits for an ad to finish.
 */
public interface AdNetwork {

    /** The outcome of one rewarded video; callable from any thread. */
    interface RewardedListener {
        /** The player earned the reward. Report it before {@link #onClosed()}. */
        void onRewarded();

        /** No video could be shown (none loaded, no connection, the SDK refused). */
        void onFailed(String reason);

        /** The video was dismissed, with or without the reward. */
        void onClosed();
    }

    void initialize(Activity activity);

    void showRewardedVideo(Activity activity, RewardedListener listener);

    void showInterstitial(Activity activity);

    void showBanner(Activity activity);

    void hideBanner(Activity activity);
}
