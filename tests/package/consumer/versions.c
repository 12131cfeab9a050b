/* Prints the library's version, once the header and the CMake package are found to give the same. */
#include <PavSdk.h>
#include <stdio.h>
#include <string.h>

int main(void) {
    uint16_t version = 0;
    char header[16];
    PavGetSdkInfo(&version, NULL, NULL);
    snprintf(header, sizeof header, "%d.%d", PAV_SDK_VERSION_MAJOR, PAV_SDK_VERSION_MINOR);
    if (version != PAV_SDK_VERSION || strcmp(header, PACKAGE_VERSION) != 0) {
        fprintf(stderr, "library 0x%04x, header %s, package %s\n", version, header, PACKAGE_VERSION);
        return 1;
    }
    printf("%s\n", header);
    return 0;
}
