#include "framework/Application.h"

// The program reads no arguments: everything comes from the settings file
// and the user.
int main()
{
    return runApplication();
}
