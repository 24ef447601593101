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

// The host's key code of the back key.
constexpr int kKeyCodeBack = 4;

// Renderer initialisation: the first call starts the application, later calls only rebuild graphics state.
// A surface without width or height is refused with a log line.
void nativeInit(int width, int height);
// The surface took a new size (turned, split screen): touches are read against it from now on; the design
// size stays. Nothing before the application started, and a size without width or height is refused.
void nativeOnSurfaceChanged(int width, int height);
// The application goes to the background / comes back.
void nativeOnPause();
void nativeOnResume();
// Runs one frame.
void nativeRender();
// Ends the application (teardown in order).
void nativeShutdown();

// A touch from the host surface, in frame pixels (origin top left), one finger by its id. Ignored before the
// application started.
void nativeTouchDown(int id, float x, float y);
void nativeTouchMove(int id, float x, float y);
void nativeTouchUp(int id, float x, float y);
// The system took the finger away (a call came in, the surface went): it ends without a tap.
void nativeTouchCancel(int id, float x, float y);
// The back key for the game's newest keypad delegate; ignored before the application started.
void nativeBackKey();
// A key pressed on the device: the back key goes to the game (true, taken) once the application runs; any
// other key is left to the host (false).
bool nativeKeyDown(int keyCode);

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
