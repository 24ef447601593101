/*
 * Carries calls from the game to its host through a replaceable backend. Arguments and results
 * travel as HostValue, a tagged value whose type says which field holds the data. A caller first
 * looks a method up with getStaticMethodInfo and then passes the filled info to callStaticMethod,
 * which logs the call and forwards it. ScriptedHostBackend answers such calls from a table of
 * handlers.
 */
#include "platform/HostCall.h"

#include <cstdio>

#include "base/EventLog.h"

namespace ox {

HostValue HostValue::boolean(bool v) {
    HostValue h;
    h.type = Type::Bool;
    h.b = v;
    return h;
}

HostValue HostValue::integer(int v) {
    HostValue h;
    h.type = Type::Int;
    h.i = v;
    return h;
}

HostValue HostValue::longInteger(long long v) {
    HostValue h;
    h.type = Type::Long;
    // Shares the field i with integer(); only the type tells the two apart.
    h.i = v;
    return h;
}

HostValue HostValue::real(float v) {
    HostValue h;
    h.type = Type::Float;
    h.f = v;
    return h;
}

HostValue HostValue::string(const char* text) {
    HostValue h;
    // Null keeps a type of its own, so it stays distinct from an empty string.
    if (!text) {
        h.type = Type::NullString;
        return h;
    }
    h.type = Type::String;
    h.s = text;
    return h;
}

HostValue HostValue::string(const std::string& text) {
    // Going through c_str() cuts the text at its first zero byte.
    return string(text.c_str());
}

HostValue HostValue::strings(std::vector<std::string> texts) {
    HostValue h;
    h.type = Type::StringArray;
    h.array = std::move(texts);
    return h;
}

std::string HostValue::describe() const {
    switch (type) {
        case Type::Void:
            return "void";
        case Type::Bool:
            return b ? "true" : "false";
        case Type::Int:
        case Type::Long:
            return std::to_string(i);
        case Type::Float: {
            char buf[32];
            // %g keeps six significant digits and drops trailing zeros, so 0.5 reads "0.5" and 2.0
            // reads "2".
            std::snprintf(buf, sizeof(buf), "%g", f);
            return buf;
        }
        case Type::String:
            return "\"" + s + "\"";
        case Type::NullString:
            return "null";
        case Type::StringArray: {
            std::string out = "[";
            for (size_t k = 0; k < array.size(); ++k)
                out += (k ? "," : "") + array[k];
            return out + "]";
        }
    }
    return "?";
}

namespace {
std::string methodKey(const std::string& c, const std::string& m, const std::string& s) {
    // The signature is part of the key, so overloads of one method are separate entries.
    return c + "." + m + s;
}
}  // namespace

void ScriptedHostBackend::define(const std::string& className, const std::string& method,
                                 const std::string& signature, Handler handler) {
    // Defining the same key again replaces the earlier handler.
    m_methods[methodKey(className, method, signature)] = std::move(handler);
}

void ScriptedHostBackend::undefine(const std::string& className, const std::string& method,
                                   const std::string& signature) {
    m_methods.erase(methodKey(className, method, signature));
}

bool ScriptedHostBackend::hasStaticMethod(const std::string& className, const std::string& method,
                                          const std::string& signature) const {
    return m_methods.count(methodKey(className, method, signature)) != 0;
}

HostValue ScriptedHostBackend::callStatic(const std::string& className, const std::string& method,
                                          const std::string& signature, const std::vector<HostValue>& args) {
    auto it = m_methods.find(methodKey(className, method, signature));
    // An undefined method yields the none value, not an error; hasStaticMethod tells it apart from
    // a handler that returns none.
    if (it == m_methods.end())
        return HostValue::none();
    // A copy: the handler may redefine methods while it runs.
    Handler h = it->second;
    return h(args);
}

namespace HostCall {

namespace {
std::shared_ptr<HostBackend>& installed() {
    // Built on first use, so a backend can be installed even during static initialisation.
    static std::shared_ptr<HostBackend> b;
    return b;
}
}  // namespace

void setBackend(std::shared_ptr<HostBackend> b) {
    installed() = std::move(b);
}

HostBackend* backend() {
    // A borrowed pointer: it does not keep the backend alive once another is installed.
    return installed().get();
}

bool getStaticMethodInfo(MethodInfo& info, const char* className, const char* method, const char* signature) {
    if (!className || !method || !signature || !installed())
        return false;
    // info is written only after the method is found, so a failed lookup leaves the caller's copy
    // untouched.
    if (!installed()->hasStaticMethod(className, method, signature))
        return false;
    info.className = className;
    info.method = method;
    info.signature = signature;
    return true;
}

HostValue callStaticMethod(const MethodInfo& info, const std::vector<HostValue>& args) {
    // Calling "show" with 3 and "hi" logs: show 3 "hi". The entry is emitted before the call, so
    // it comes ahead of what the handler logs and appears even with no backend installed.
    std::string text = info.method;
    for (const auto& a : args)
        text += " " + a.describe();
    EventLog::emit("host", text);
    // Keep the backend alive through the call even if the call replaces it.
    std::shared_ptr<HostBackend> b = installed();
    if (!b)
        return HostValue::none();
    return b->callStatic(info.className, info.method, info.signature, args);
}

}  // namespace HostCall
}  // namespace ox
