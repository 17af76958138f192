package boltfall.engine;

import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;

/**
 * The Java half of a native interface proxy: every interface method goes to native code with
 * its name and arguments. The native side is found by number, so a proxy that outlives its
 * native owner is harmless. The methods of Object are answered here, so that a host may keep
 * listeners in collections.
 */
public final class NativeInvocationHandler implements InvocationHandler {
  private static final Object[] NO_ARGUMENTS = new Object[0];

  private final long target;

  public NativeInvocationHandler(long target) {
    this.target = target;
  }

  @Override
  public Object invoke(Object proxy, Method method, Object[] args) {
    if (method.getDeclaringClass() == Object.class) return objectMethod(proxy, method, args);
    invokeNative(target, method.getName(), args == null ? NO_ARGUMENTS : args);
    return null;
  }

  private Object objectMethod(Object proxy, Method method, Object[] args) {
    switch (method.getName()) {
      case "equals":
        return proxy == args[0];
      case "hashCode":
        return System.identityHashCode(proxy);
      default:
        return "native proxy " + target;
    }
  }

  private static native void invokeNative(long target, String method, Object[] args);
}
