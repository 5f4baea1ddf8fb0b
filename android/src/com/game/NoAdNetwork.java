package com.game;

import android.app.Activity;

/** The network of a build that ships without ads: nothing is shown, and no video ever pays. */
public final class NoAdNetwork implements AdNetwork {

    @Override
    public void initialize(Activity activity) {}

    @Override
    public void showRewardedVideo(Activity activity, RewardedListener listener) {
        // Answering at once lets the game give the player the button back.
        listener.onFailed("this build shows no ads");
    }

    @Override
    public void showInterstitial(Activity activity) {}

    @Override
    public void showBanner(Activity activity) {}

    @Override
    public void hideBanner(Activity activity) {}
}
