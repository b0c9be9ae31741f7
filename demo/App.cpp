#include "demo/DemoApp.h"

// The program's one application object, made before main runs.
Application *app = new DemoApp();
