// The program's one application object: the framework's WinMain runs it.
#include "app/KYZLApp.h"

CKYZLApp theApp;
