#include "app/tray_app.h"
#include "framework/library.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // Before any library is loaded by name: none comes from the current folder.
    fw::ExcludeCurrentFolderFromLibrarySearch();
    static CTrayApp app;  // outlives the loop; the process ends right after it
    return app.Run(instance);
}
