#include "app/tray_app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    static CTrayApp app;  // outlives the loop; the process ends right after it
    return app.Run(instance);
}
