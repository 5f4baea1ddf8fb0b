package com.game;

/** A Java side that lacks most of the contract: only getInstance and init, and no native method. */
public final class PartialBridge {

    private static final PartialBridge INSTANCE = new PartialBridge();
    private static int inits;

    public static PartialBridge getInstance() {
        return INSTANCE;
    }

    public void init() {
        synchronized (PartialBridge.class) {
            ++inits;
        }
    }

    public static synchronized int takeInits() {
        final int taken = inits;
        inits = 0;
        return taken;
    }
}
