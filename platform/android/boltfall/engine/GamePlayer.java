package boltfall.engine;

import android.app.Activity;

/**
 * The engine's hold on its Android host: the activity that runs the game, published when it is
 * created and cleared when it is destroyed. Native code reads {@link #currentActivity} to call
 * the activity's methods; it is empty before the activity exists, so readers look again later.
 */
public final class GamePlayer {
  public static volatile Activity currentActivity;

  private GamePlayer() {}
}
