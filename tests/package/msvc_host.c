/* A host built as for MSVC and linked against PavSdk.lib with no C runtime, so it starts at its own entry
 * point and imports only ExitProcess besides the library. Its exit status is the number of the step that
 * failed, or 0. */
#include <PavSdk.h>

__declspec(dllimport) void __stdcall ExitProcess(unsigned int status);

void Start(void) {
    uint16_t version = 0;
    unsigned int failed = 0;
    if (PavInitializeSDK() != kPavError_None) {
        failed = 1;
    } else if (PavGetSdkInfo(&version, NULL, NULL) != kPavError_None || version != PAV_SDK_VERSION) {
        failed = 2;
    }
    if (PavTerminateSDK() != kPavError_None && !failed) failed = 3;
    ExitProcess(failed);
}
