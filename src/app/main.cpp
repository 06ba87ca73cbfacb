// The program's entry point.
#include <cstdio>

int main() {
    std::puts("xray-spectra: the X-ray spectra bench (the windows are being built)");
    return 0;
}
