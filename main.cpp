/*
 * Runs the program inside StartUp and exits with 0 once that returns.
 */
#include "shell/startup.h"

int main() {
    tw::StartUp();
    return 0;
}
