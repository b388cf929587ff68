// A program named like one the exe starts from the system folder, as it may lie beside the exe:
// it leaves its mark and ends.
#include "PlantedMark.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    LeaveMark(nullptr);
    return 0;
}
