// The program's version as its texts, the registry stamp and the update check use it.
#pragma once

#define LUMO_BUILD_ID 14
#define LUMO_VERSION_NUMBER 433
#define LUMO_VERSION_TEXT "4.33"
