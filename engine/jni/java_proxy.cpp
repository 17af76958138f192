/*
 * Lets Java code call C++ objects through java.lang.reflect.Proxy. Making a JavaProxy files its
 * target in a mutex-guarded registry under a new number, builds a Java handler from that number
 * and wraps the handler in a proxy for the interface. A call on the proxy arrives in InvokeNative,
 * which looks the number up and hands the method name and a JavaArguments view to the target.
 * Ending the JavaProxy erases the number, and calls that arrive afterwards are dropped.
 */
#include "engine/jni/java_proxy.h"

#include <map>
#include <mutex>

#include "engine/jni/java_class.h"
#include "engine/jni/java_string.h"
#include "engine/jni/jni_env.h"

namespace engine::jni {
namespace {

// Proxies reach their targets by number: the Java side holds a number, never a pointer, so a
// call that comes after its JavaProxy ended finds nothing instead of freed memory.
struct Registry {
  std::mutex mutex;
  std::map<int64_t, std::shared_ptr<JavaInvocationTarget>> targets;
  int64_t nextId = 1;
  JavaClass handlerClass;  // kept so the natives registered on it stay bound
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// Hands out a shared_ptr copied under the lock, so the target stays alive through Invoke even if
// Unregister runs meanwhile. Invoke itself runs outside the lock, so a target may make or end
// proxies without deadlocking on the registry.
std::shared_ptr<JavaInvocationTarget> TargetOf(int64_t id) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.targets.find(id);
  return it == r.targets.end() ? nullptr : it->second;
}

// ThrowNew only marks the exception as pending; Java sees it once the native method returns. If
// the class is not found, the error FindClass raised is left pending instead.
void ThrowToJava(JNIEnv* env, const char* className, const std::string& message) {
  jclass cls = env->FindClass(className);
  if (cls) env->ThrowNew(cls, message.c_str());
}

void JNICALL InvokeNative(JNIEnv* env, jclass, jlong id, jstring method, jobjectArray args) {
  try {
    const std::string name = JavaString::FromJava(env, method);
    std::shared_ptr<JavaInvocationTarget> target = TargetOf(id);
    if (!target) return;  // the proxy's owner is gone: the call is dropped
    if (!target->Invoke(name, JavaArguments(env, args)))
      ThrowToJava(env, "java/lang/UnsupportedOperationException", "No native handler for " + name);
  } catch (const std::exception& e) {
    // A C++ exception must not cross into the VM.
    if (!env->ExceptionCheck()) ThrowToJava(env, "java/lang/IllegalStateException", e.what());
  }
}

// The handler class and its native method, bound once per process on first use.
const JavaClass& HandlerClass() {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (!r.handlerClass.Get()) {
    JavaClass cls = JavaClass::Find(JavaProxy::kHandlerClass);
    // The signature must match both the Java declaration and InvokeNative's parameters after env
    // and the class: long, String, Object array, returning void.
    JNINativeMethod natives[] = {{const_cast<char*>("invokeNative"),
                                  const_cast<char*>("(JLjava/lang/String;[Ljava/lang/Object;)V"),
                                  reinterpret_cast<void*>(&InvokeNative)}};
    JNIEnv* env = JniEnv::Get();
    env->RegisterNatives(cls.Get(), natives, 1);
    JniEnv::ThrowIfPending(env, "Could not bind the native invocation handler");
    // Stored only after the binding succeeded, so a failure leaves the field empty and the next
    // JavaProxy tries again.
    r.handlerClass = cls;
  }
  return r.handlerClass;
}

int64_t Register(std::shared_ptr<JavaInvocationTarget> target) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  // Numbers are not reused after Unregister, so a late call with an old number cannot reach a
  // newer target.
  const int64_t id = r.nextId++;
  r.targets[id] = std::move(target);
  return id;
}

void Unregister(int64_t id) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.targets.erase(id);
}

JavaObject NewProxyInstance(const JavaClass& iface, const JavaObject& handler) {
  JNIEnv* env = JniEnv::Get();
  // Releases the classes and the array made below on every way out, including a throw; the proxy
  // outlives the frame because Adopt turns it into a global reference first.
  LocalFrame frame(env);
  jclass classClass = env->FindClass("java/lang/Class");
  JniEnv::ThrowIfPending(env, "No java.lang.Class");
  jobjectArray interfaces = env->NewObjectArray(1, classClass, iface.Get());
  JniEnv::ThrowIfPending(env, "Could not list the proxy's interface");
  // Proxy requires the interface to be visible through the loader it is given, so the interface's
  // own loader is used.
  const JavaObject loader = iface.AsObject().CallObject("getClassLoader", "java.lang.ClassLoader");
  jclass proxyClass = env->FindClass("java/lang/reflect/Proxy");
  JniEnv::ThrowIfPending(env, "No java.lang.reflect.Proxy");
  jmethodID make = env->GetStaticMethodID(
      proxyClass, "newProxyInstance",
      "(Ljava/lang/ClassLoader;[Ljava/lang/Class;Ljava/lang/reflect/InvocationHandler;)Ljava/lang/Object;");
  JniEnv::ThrowIfPending(env, "No Proxy.newProxyInstance");
  jobject proxy = env->CallStaticObjectMethod(proxyClass, make, loader.Get(), interfaces, handler.Get());
  JniEnv::ThrowIfPending(env, "Could not make a proxy of " + iface.Name());
  return JavaObject::Adopt(env, proxy);
}

}  // namespace

// A proxy passes a null array for a method without parameters; that counts as zero arguments.
JavaArguments::JavaArguments(JNIEnv* env, jobjectArray args)
    : env_(env), args_(args), count_(args ? static_cast<size_t>(env->GetArrayLength(args)) : 0) {}

// Returns a new local reference, so each caller opens a LocalFrame first. The index is checked
// before the array is touched.
jobject JavaArguments::At(size_t i) const {
  if (i >= count_) throw JavaException("Argument " + std::to_string(i) + " missing");
  jobject value = env_->GetObjectArrayElement(args_, static_cast<jsize>(i));
  JniEnv::ThrowIfPending(env_, "Could not read argument " + std::to_string(i));
  return value;
}

bool JavaArguments::IsString(size_t i) const {
  LocalFrame frame(env_);
  jobject value = At(i);
  jclass stringClass = env_->FindClass("java/lang/String");
  // Null passes as a string because String() turns it into an empty text. IsInt refuses null,
  // since there would be nothing to unbox.
  return !value || env_->IsInstanceOf(value, stringClass) == JNI_TRUE;
}

bool JavaArguments::IsInt(size_t i) const {
  LocalFrame frame(env_);
  jobject value = At(i);
  jclass integerClass = env_->FindClass("java/lang/Integer");
  return value && env_->IsInstanceOf(value, integerClass) == JNI_TRUE;
}

std::string JavaArguments::String(size_t i) const {
  LocalFrame frame(env_);
  return JavaString::FromJava(env_, static_cast<jstring>(At(i)));
}

// Expects an argument for which IsInt is true, as intValue is called on it directly.
int32_t JavaArguments::Int(size_t i) const {
  LocalFrame frame(env_);
  jobject boxed = At(i);
  jclass integerClass = env_->FindClass("java/lang/Integer");
  jmethodID intValue = env_->GetMethodID(integerClass, "intValue", "()I");
  JniEnv::ThrowIfPending(env_, "No Integer.intValue");
  const jint value = env_->CallIntMethod(boxed, intValue);
  JniEnv::ThrowIfPending(env_, "Could not unbox argument " + std::to_string(i));
  return value;
}

JavaProxy::JavaProxy(const std::string& interfaceName, std::shared_ptr<JavaInvocationTarget> target)
    : interfaceName_(interfaceName), id_(Register(std::move(target))) {
  try {
    const JavaObject handler = HandlerClass().New(int64_t{id_});
    proxy_ = NewProxyInstance(JavaClass::Find(interfaceName), handler);
  } catch (...) {
    // A constructor that throws gets no destructor call, so the number taken in the initializer
    // list has to be given back here.
    Unregister(id_);
    throw;
  }
}

JavaProxy::~JavaProxy() { Unregister(id_); }

JavaTyped JavaProxy::AsInterface() const { return As(proxy_, interfaceName_); }

}  // namespace engine::jni
