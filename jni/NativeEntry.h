#pragma once

#include <memory>

// The native entry points the host calls, as plain functions. The JNI glue of the Android build forwards the
// host's calls here after converting its strings; the desktop runner calls them directly.

namespace ox {
class HostBackend;
}

namespace native {

// The JNI version the library reports when it is loaded (1.4).
constexpr int kJniVersion = 0x00010004;

// Library load: hands the host to the engine's host-call facility.
int nativeOnLoad(std::shared_ptr<ox::HostBackend> host);

// Renderer initialisation: the first call starts the application, later calls only rebuild graphics state.
void nativeInit(int width, int height);
// The application goes to the background / comes back.
void nativeOnPause();
void nativeOnResume();
// Runs one frame.
void nativeRender();
// Ends the application (teardown in order).
void nativeShutdown();

// A touch from the host surface, in frame pixels (origin top left).
void nativeTouchDown(int id, float x, float y);
void nativeTouchMove(int id, float x, float y);
void nativeTouchUp(int id, float x, float y);
void nativeBackKey();

void onPayRMB(const char* productId);
void shareResult(int code);
void onInternetTimeSuccess(int seconds);
void onInternetTimeFailed(int code);
void offerwallConsume(int value);
void addCoin(int value);
void addYuanbao(int value);
void onBackKey();
void onExitGame();

}  // namespace native
