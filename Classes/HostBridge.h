#pragma once

#include <string>
#include <vector>

#include "platform/HostCall.h"

// What every bridge does to reach the host: look the static method up, call it, and when the host lacks it
// log one failure line and give nothing, so the caller falls back to its neutral answer.
namespace HostBridge {

// The host's main activity, owner of every method the bridges call unless another class is named.
extern const char* const kHostClass;

// True when the method was found and called; `result` (when given) gets the host's answer.
bool callStatic(const char* className, const char* method, const char* signature,
                const std::vector<ox::HostValue>& args, const char* failureLog,
                ox::HostValue* result = nullptr);
// The same on the host activity class.
bool call(const char* method, const char* signature, const std::vector<ox::HostValue>& args,
          const char* failureLog, ox::HostValue* result = nullptr);

// The host's answer read as one type; an answer of another type (or none) reads as false, 0 or "".
bool toBool(const ox::HostValue& value);
long long toLong(const ox::HostValue& value);
// A null host string reads as "".
std::string toText(const ox::HostValue& value);

// A flag or small enumeration as the host's int 0 or 1.
ox::HostValue flag(int value);

}  // namespace HostBridge
