// The maker's addresses, in one place: the home page (the tray menu's web
// command, the update check's new-version answer) and the contact behind the
// mail commands. Reserved .example names only.
#pragma once

#define LUMO_HOME_PAGE "https://torvane.example/lumo/"
#define LUMO_CONTACT_NAME "Torvane"
#define LUMO_CONTACT_ADDRESS "lumo@torvane.example"
#define LUMO_CONTACT_MAILTO "mailto:" LUMO_CONTACT_NAME " <" LUMO_CONTACT_ADDRESS ">"
