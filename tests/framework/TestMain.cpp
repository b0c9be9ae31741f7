#include "framework/Application.h"

// The program defines the application object; these tests make their own.
Application *app = nullptr;
