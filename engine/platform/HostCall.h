#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ox {

// A value crossing to or from the host: the host's primitive types, strings (which may be null) and string
// arrays.
struct HostValue {
    enum class Type { Void, Bool, Int, Long, Float, String, NullString, StringArray };

    Type type = Type::Void;
    bool b = false;
    long long i = 0;  // Int and Long
    float f = 0;
    std::string s;
    std::vector<std::string> array;

    static HostValue none() { return {}; }
    static HostValue boolean(bool v);
    static HostValue integer(int v);
    static HostValue longInteger(long long v);
    static HostValue real(float v);
    // A null text becomes the host's null string.
    static HostValue string(const char* text);
    static HostValue string(const std::string& text);
    static HostValue strings(std::vector<std::string> texts);

    bool isVoid() const { return type == Type::Void; }
    // The value as one log word: "text", 3, 1.5, true, null, [a,b].
    std::string describe() const;
};

// The host side of the calls: the desktop host answers them in-process, the Android build through JNI.
class HostBackend {
public:
    virtual ~HostBackend() = default;
    virtual bool hasStaticMethod(const std::string& className, const std::string& method,
                                 const std::string& signature) const = 0;
    virtual HostValue callStatic(const std::string& className, const std::string& method,
                                 const std::string& signature, const std::vector<HostValue>& args) = 0;
};

// A backend whose methods are set one by one: the desktop host and tests use it.
class ScriptedHostBackend final : public HostBackend {
public:
    using Handler = std::function<HostValue(const std::vector<HostValue>& args)>;
    void define(const std::string& className, const std::string& method, const std::string& signature,
                Handler handler);
    void undefine(const std::string& className, const std::string& method, const std::string& signature);
    bool hasStaticMethod(const std::string& className, const std::string& method,
                         const std::string& signature) const override;
    HostValue callStatic(const std::string& className, const std::string& method,
                         const std::string& signature, const std::vector<HostValue>& args) override;

private:
    std::map<std::string, Handler> m_methods;
};

// The engine's facility for calling the host's static methods. With no backend installed every lookup fails,
// so the game's bridges log their failure and give their neutral answer.
namespace HostCall {

struct MethodInfo {
    std::string className;
    std::string method;
    std::string signature;
};

void setBackend(std::shared_ptr<HostBackend> backend);
HostBackend* backend();

// True when the host has the method; fills `info` for the call.
bool getStaticMethodInfo(MethodInfo& info, const char* className, const char* method, const char* signature);
// Calls a method found by getStaticMethodInfo and reports it as a "host" event: "<method> <args...>".
HostValue callStaticMethod(const MethodInfo& info, const std::vector<HostValue>& args);

}  // namespace HostCall
}  // namespace ox
