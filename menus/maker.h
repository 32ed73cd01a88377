// The maker's addresses, in one place: the home page and the contact behind
// the mail commands of the tray menu. Reserved .example names only.
#pragma once

#define LUMO_HOME_PAGE "https://torvane.example/lumo/"
#define LUMO_CONTACT_NAME "Torvane"
#define LUMO_CONTACT_ADDRESS "lumo@torvane.example"
#define LUMO_CONTACT_MAILTO "mailto:" LUMO_CONTACT_NAME " <" LUMO_CONTACT_ADDRESS ">"
