/*
 * Carries the engine's static host calls over JNI. callStatic reads the signature into kinds,
 * checks them against the arguments, resolves class and method, converts the arguments inside a
 * local reference frame and picks the JNI call that fits the result kind. A refused call or a host
 * exception comes back as HostValue::none(), with the exception cleared because JNI permits very
 * few calls while one is pending. Class references are cached in m_classes; method ids are looked
 * up afresh for each call.
 */
#include "JniHostBackend.h"

#include <memory>
#include <vector>

#include "JniStrings.h"
#include "base/Log.h"

using ox::HostValue;

namespace {

// The types a host method of the game may take or give.
enum class Kind { Void, Boolean, Int, Long, Float, String, StringArray, Unsupported };

// Reads one type at `pos` of a signature and moves past it.
Kind readType(const std::string& sig, size_t& pos) {
    // Catches a signature that stops early, such as "(I)" with no result type.
    if (pos >= sig.size())
        return Kind::Unsupported;
    char c = sig[pos++];
    switch (c) {
        case 'V':
            return Kind::Void;
        case 'Z':
            return Kind::Boolean;
        case 'I':
            return Kind::Int;
        case 'J':
            return Kind::Long;
        case 'F':
            return Kind::Float;
        case 'L':
        case '[': {
            static const std::string kString = "Ljava/lang/String;";
            // The first character is already consumed, so the text to compare starts one back.
            std::string rest = sig.substr(pos - 1);
            if (rest.compare(0, kString.size(), kString) == 0) {
                // The name has 18 characters and one is consumed, so 17 remain. The array form
                // below has 19, which leaves 18.
                pos += kString.size() - 1;
                return Kind::String;
            }
            if (rest.compare(0, kString.size() + 1, "[" + kString) == 0) {
                pos += kString.size();
                return Kind::StringArray;
            }
            return Kind::Unsupported;
        }
        default:
            return Kind::Unsupported;
    }
}

// The argument kinds and the result kind of a signature; false when it holds a type the bridges never use.
bool parseSignature(const std::string& sig, std::vector<Kind>& args, Kind& result) {
    if (sig.empty() || sig[0] != '(')
        return false;
    // "(ILjava/lang/String;)Z" gives the arguments Int and String and the result Boolean.
    size_t pos = 1;
    while (pos < sig.size() && sig[pos] != ')') {
        Kind k = readType(sig, pos);
        // Void is a valid type only as a result.
        if (k == Kind::Unsupported || k == Kind::Void)
            return false;
        args.push_back(k);
    }
    // The loop ran off the end without meeting the closing bracket.
    if (pos >= sig.size())
        return false;
    ++pos;
    result = readType(sig, pos);
    // String arrays can be passed but not returned. Nothing may follow the result: "()VI" is
    // refused because reading stops at position 3 of 4.
    return result != Kind::Unsupported && result != Kind::StringArray && pos == sig.size();
}

// Floats are cut towards zero, so 2.9 gives 2 and -2.9 gives -2. Types other than Bool and Float
// read the integer field.
long long numberOf(const HostValue& v) {
    switch (v.type) {
        case HostValue::Type::Bool:
            return v.b ? 1 : 0;
        case HostValue::Type::Float:
            return static_cast<long long>(v.f);
        default:
            return v.i;
    }
}

bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck())
        return false;
    // Prints the exception first, since clearing it discards the details.
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

// Pops the local frame pushed for one call, whatever way the call ends.
struct LocalFrame {
    // Make one only after PushLocalFrame has succeeded, because the destructor pops a frame
    // unconditionally.
    explicit LocalFrame(JNIEnv* e) : env(e) {}
    ~LocalFrame() { env->PopLocalFrame(nullptr); }
    // A copy would pop the frame a second time.
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    JNIEnv* env;
};

// Converts one argument; false (with a log line) when the host cannot make it.
bool toJava(JNIEnv* env, Kind kind, const HostValue& v, jvalue& out) {
    switch (kind) {
        case Kind::Boolean:
            out.z = numberOf(v) != 0 ? JNI_TRUE : JNI_FALSE;
            return true;
        case Kind::Int:
            out.i = static_cast<jint>(numberOf(v));
            return true;
        case Kind::Long:
            out.j = static_cast<jlong>(numberOf(v));
            return true;
        case Kind::Float:
            // A float is passed as it is, since numberOf would drop its fraction; other types are
            // converted from their whole number.
            out.f = v.type == HostValue::Type::Float ? v.f : static_cast<jfloat>(numberOf(v));
            return true;
        case Kind::String:
            // A value that is not a string is passed as a Java null and counts as converted,
            // whereas a null from newString is a failure.
            if (v.type != HostValue::Type::String) {
                out.l = nullptr;
                return true;
            }
            out.l = jnistrings::newString(env, v.s);
            return out.l != nullptr;
        case Kind::StringArray: {
            jclass stringClass = env->FindClass("java/lang/String");
            if (!stringClass) {
                clearException(env);
                return false;
            }
            auto array = env->NewObjectArray(static_cast<jsize>(v.array.size()), stringClass, nullptr);
            if (!array) {
                clearException(env);
                return false;
            }
            for (size_t k = 0; k < v.array.size(); ++k) {
                jstring item = jnistrings::newString(env, v.array[k]);
                // The half-filled array needs no clean-up here: callStatic's frame releases it.
                if (!item)
                    return false;
                env->SetObjectArrayElement(array, static_cast<jsize>(k), item);
                // The array keeps the string alive, so the local reference can go at once;
                // otherwise a long array would fill the frame with one reference per item.
                env->DeleteLocalRef(item);
            }
            out.l = array;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

JNIEnv* JniHostBackend::env() const {
    if (!m_vm)
        return nullptr;
    // A JNIEnv belongs to a single thread, so it is asked for on each call and not stored.
    JNIEnv* e = nullptr;
    jint rc = m_vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_4);
    if (rc == JNI_OK)
        return e;
    // Only a thread the machine does not know is attached; any other error falls through to the
    // log line.
    if (rc == JNI_EDETACHED && m_vm->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr) == JNI_OK)
        return e;
    ox::logError("JniHostBackend: this thread cannot reach the host");
    return nullptr;
}

jclass JniHostBackend::findClass(JNIEnv* e, const std::string& className) const {
    auto it = m_classes.find(className);
    if (it != m_classes.end())
        return it->second;
    jclass local = e->FindClass(className.c_str());
    if (!local) {
        // A missing class is an answer, not a fault: the lookup just fails.
        e->ExceptionClear();
        return nullptr;
    }
    // A local reference ends with its frame or native call and is valid on one thread only, so the
    // cache needs a global one. Missing classes are not cached and are searched for again next
    // time.
    auto global = static_cast<jclass>(e->NewGlobalRef(local));
    e->DeleteLocalRef(local);
    m_classes[className] = global;
    return global;
}

bool JniHostBackend::hasStaticMethod(const std::string& className, const std::string& method,
                                     const std::string& signature) const {
    JNIEnv* e = env();
    if (!e)
        return false;
    jclass cls = findClass(e, className);
    if (!cls)
        return false;
    if (!e->GetStaticMethodID(cls, method.c_str(), signature.c_str())) {
        // A failed lookup leaves NoSuchMethodError pending, which must not reach the next JNI
        // call.
        e->ExceptionClear();
        return false;
    }
    return true;
}

HostValue JniHostBackend::callStatic(const std::string& className, const std::string& method,
                                     const std::string& signature, const std::vector<HostValue>& args) {
    std::vector<Kind> kinds;
    Kind resultKind = Kind::Void;
    if (!parseSignature(signature, kinds, resultKind)) {
        ox::logError("JniHostBackend: %s%s has a type the game does not pass", method.c_str(),
                     signature.c_str());
        return HostValue::none();
    }
    // JNI reads as many values as the signature names, so a shorter list would make it read past
    // the end of the vector.
    if (kinds.size() != args.size()) {
        ox::logError("JniHostBackend: %s%s takes %zu arguments, given %zu", method.c_str(), signature.c_str(),
                     kinds.size(), args.size());
        return HostValue::none();
    }
    JNIEnv* e = env();
    if (!e)
        return HostValue::none();
    jclass cls = findClass(e, className);
    jmethodID id = cls ? e->GetStaticMethodID(cls, method.c_str(), signature.c_str()) : nullptr;
    if (!id) {
        // Reached for a missing class too, whose exception findClass has already cleared; clearing
        // again then has no effect.
        e->ExceptionClear();
        return HostValue::none();
    }
    // Room for the arguments, their array items and the result.
    if (e->PushLocalFrame(static_cast<jint>(16 + args.size() * 2)) != JNI_OK) {
        // A failed push leaves an exception pending but no frame, so this return has to come
        // before LocalFrame is built.
        clearException(e);
        return HostValue::none();
    }
    LocalFrame frame(e);
    // One union per argument. The kind selects the member to fill, and JNI reads the same member
    // from the signature's type.
    std::vector<jvalue> values(args.size());
    for (size_t k = 0; k < args.size(); ++k) {
        if (!toJava(e, kinds[k], args[k], values[k])) {
            ox::logError("JniHostBackend: cannot pass argument %zu of %s", k + 1, method.c_str());
            return HostValue::none();
        }
    }

    HostValue result;
    switch (resultKind) {
        case Kind::Void:
            e->CallStaticVoidMethodA(cls, id, values.data());
            break;
        case Kind::Boolean:
            result = HostValue::boolean(e->CallStaticBooleanMethodA(cls, id, values.data()) != JNI_FALSE);
            break;
        case Kind::Int:
            result = HostValue::integer(e->CallStaticIntMethodA(cls, id, values.data()));
            break;
        case Kind::Long:
            result = HostValue::longInteger(e->CallStaticLongMethodA(cls, id, values.data()));
            break;
        case Kind::Float:
            result = HostValue::real(e->CallStaticFloatMethodA(cls, id, values.data()));
            break;
        case Kind::String: {
            auto text = static_cast<jstring>(e->CallStaticObjectMethodA(cls, id, values.data()));
            // The exception test comes before jstringTostring because that function makes JNI
            // calls of its own. When the host threw, the exception stays pending for the check
            // after the switch.
            if (text && !e->ExceptionCheck()) {
                // jstringTostring allocates with new[], so the array form of unique_ptr frees it.
                std::unique_ptr<char[]> bytes(jstringTostring(e, text));
                // An empty host string comes back without bytes; it is still a string.
                result = HostValue::string(bytes ? bytes.get() : "");
            } else {
                result = HostValue::string(nullptr);
            }
            break;
        }
        default:
            break;
    }
    // One check serves all result kinds: whatever a throwing method seemed to return is
    // meaningless and is replaced by no answer.
    if (clearException(e)) {
        ox::logError("JniHostBackend: %s threw", method.c_str());
        return HostValue::none();
    }
    return result;
}
