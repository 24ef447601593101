#pragma once

#include <jni.h>

#include <map>
#include <string>

#include "platform/HostCall.h"

// The host side of the engine's host calls on a real Java virtual machine: classes are found by name
// (FindClass, kept as global references), methods by name and signature (GetStaticMethodID) and called with
// CallStatic<Type>MethodA. Arguments and results are the host's primitives, strings and string arrays; a
// signature with any other type is refused with a log line. A host exception during a lookup or a call is
// cleared and reads as "not found" or as no answer.
class JniHostBackend final : public ox::HostBackend {
public:
    explicit JniHostBackend(JavaVM* vm) : m_vm(vm) {}
    // The global class references stay: the backend is dropped at process exit, when the virtual machine
    // may no longer take calls.
    ~JniHostBackend() override = default;

    bool hasStaticMethod(const std::string& className, const std::string& method,
                         const std::string& signature) const override;
    ox::HostValue callStatic(const std::string& className, const std::string& method,
                             const std::string& signature, const std::vector<ox::HostValue>& args) override;

private:
    // The calling thread's environment, attaching the thread when it is not yet known to the machine.
    JNIEnv* env() const;
    jclass findClass(JNIEnv* env, const std::string& className) const;

    JavaVM* m_vm;
    mutable std::map<std::string, jclass> m_classes;
};
